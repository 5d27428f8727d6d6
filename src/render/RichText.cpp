/*
 * Splits tagged label text into styled runs in one pass from left to right. Parse cuts the text at
 * each '<' and the next '>', keeps the open sizes, colours and bold depth, and hands every piece
 * to Builder with the style of that moment. Builder turns newlines into breaks and joins
 * neighbouring text of equal style, so tags that change nothing leave no extra run.
 */
#include "render/RichText.h"

#include <charconv>

#include "engine/InlineSprites.h"

namespace Render {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A lone quote or a mismatched pair stays in the value, and ParseSize then rejects it.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// "40" or "120%" of the base size; nothing for anything else.
bool ParseSize(std::string_view value, float base, float& size) {
    value = Unquote(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be consumed, so "40px" fails, and size is left untouched.
    if (error != std::errc() || end != value.data() + value.size() || number <= 0) return false;
    // A percentage refers to the label's base, not the enclosing size: with base 32, "120%" gives
    // 38.4 even inside another size tag.
    size = percent ? base * number / 100 : number;
    return true;
}

class Builder {
public:
    explicit Builder(std::vector<TextRun>& runs) : runs(runs) {}

    void Text(std::string_view text, const TextStyle& style) {
        // "a\n" gives one text run and one break: the next search starts at the very end, finds an
        // empty piece and stops.
        for (size_t start = 0; start <= text.size();) {
            const size_t newline = text.find('\n', start);
            const std::string_view piece = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
            if (!piece.empty()) Piece(piece, style);
            if (newline == std::string_view::npos) break;
            Break(style);
            start = newline + 1;
        }
    }
    void Break(const TextStyle& style) { runs.push_back({TextRun::Kind::LINE_BREAK, "", style}); }
    void Sprite(std::string_view key, const TextStyle& style) {
        runs.push_back({TextRun::Kind::SPRITE, std::string(key), style});
    }

private:
    void Piece(std::string_view text, const TextStyle& style) {
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Only a text run can grow; after a sprite or a break a new one starts.
            if (last.kind == TextRun::Kind::TEXT && last.style.size == style.size && last.style.bold == style.bold &&
                last.style.color == style.color) {
                last.text += text;
                return;
            }
        }
        runs.push_back({TextRun::Kind::TEXT, std::string(text), style});
    }

    std::vector<TextRun>& runs;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Builder builder(runs);
    // The base sits at the bottom of both stacks and is never popped, so back() is valid and stray
    // closing tags do nothing.
    std::vector<float> sizes{base.size};
    std::vector<Engine::Color> colors{base.color};
    int boldDepth = 0;
    // Bold tags nest by count, and a label that is bold by itself stays bold after a closing tag.
    const auto style = [&] { return TextStyle{sizes.back(), base.bold || boldDepth > 0, colors.back()}; };

    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            builder.Text(text.substr(i), style());
            break;
        }
        if (open > i) builder.Text(text.substr(i, open - i), style());
        const size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            // With no '>' left the rest is shown as written, the '<' included.
            builder.Text(text.substr(open), style());
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        float size = 0;
        if (tag == "b") {
            ++boldDepth;
        } else if (tag == "/b") {
            if (boldDepth > 0) --boldDepth;
        } else if (StartsWith(tag, "size=")) {
            // A size that is no number keeps the current one, so its closing tag still pairs up.
            sizes.push_back(ParseSize(tag.substr(5), base.size, size) ? size : sizes.back());
        } else if (tag == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
        } else if (StartsWith(tag, "color=")) {
            colors.push_back(Engine::Color::FromHex(Unquote(tag.substr(6))));
        } else if (tag == "/color") {
            if (colors.size() > 1) colors.pop_back();
        } else if (const auto key = Engine::InlineSprites::KeyOfTag(tag)) {
            builder.Sprite(*key, style());
        } else if (tag == "br" || tag == "br/") {
            builder.Break(style());
        } else {
            builder.Text(text.substr(open, close - open + 1), style());
        }
        i = close + 1;
    }
    return runs;
}

}  // namespace Render
