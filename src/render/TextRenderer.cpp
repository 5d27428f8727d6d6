/*
 * Turns a label's rich text into positioned words and sprites and copies them to an SDL renderer.
 * Draw asks LayoutFor for the lines, LayoutFor asks WordTexture for the words, and WordTexture
 * asks FontFor for a font that can write them; layouts, word textures and open fonts are all
 * cached. Layout items point into the word cache, so a word has to live as long as the layouts
 * that show it. EndFrame advances the frame counter that ages layouts and words, while fonts stay
 * open until Clear.
 */
#include "render/TextRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Label.h"
#include "engine/Log.h"

namespace Render {
namespace {

constexpr int64_t kKeepFrames = 300;  // about five seconds unseen before a texture goes
constexpr float kSpriteScale = 1.15f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

int PixelSize(float size, float pixelsPerUnit) { return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit))); }

// Splits text into words and runs of spaces, the pieces a line may break between.
std::vector<std::string> Tokens(const std::string& text) {
    // "a  b" gives "a", two spaces, "b". No token is ever empty, so a caller may look at its first
    // character to tell the two sorts apart.
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        const bool space = text[i] == ' ';
        size_t j = i;
        while (j < text.size() && (text[j] == ' ') == space) ++j;
        tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// The shortest form that reads back as the same float keeps different values apart in the key, and
// the separator stops neighbours such as 1, 23 and 12, 3 from running together.
void Append(std::string& key, float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    key.append(buffer, end);
    key += '\x1f';
}

// Everything the laid-out lines depend on.
std::string LayoutKey(const Engine::Label& label, float boxWidth, float pixelsPerUnit) {
    std::string key = label.text();
    key += '\x1f';
    // The width is rounded so that sub-pixel differences share one layout. The box height is left
    // out because Draw does the vertical centring itself.
    for (float v : {label.fontSize, std::round(boxWidth), pixelsPerUnit, label.color.r, label.color.g, label.color.b,
                    label.color.a})
        Append(key, v);
    // Packs the flags into one character: bold and wrapped with an align value of 1 gives '0' + 1
    // + 2 + 4, which is '7'.
    key += static_cast<char>('0' + (label.bold ? 1 : 0) + (label.wrap ? 2 : 0) + 4 * static_cast<int>(label.align));
    return key;
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD and moves on.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each further byte adds six. ED 95 9C
        // starts as 0x0D, becomes 0x355 and ends as 0xD55C.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += length;
    }
    return codes;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer(renderer) {}

TextRenderer::~TextRenderer() { Clear(); }

std::filesystem::path TextRenderer::FontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path TextRenderer::FallbackFontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf" : "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
}

void TextRenderer::Clear() {
    // Layouts go first because their items point at the words. The renderer and SDL_ttf must still
    // be alive here, also when the destructor makes the call.
    layouts.clear();
    for (auto& [key, word] : words)
        if (word.texture) SDL_DestroyTexture(word.texture);
    words.clear();
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    fonts.clear();
}

void TextRenderer::EndFrame() {
    ++frame;
    // Sweeping only every 120th frame keeps the cost low, so an entry goes 301 to 420 frames after
    // its last use. One last used in frame 60 is just kept at 360 and goes at 480.
    if (frame % 120 != 0) return;
    std::erase_if(layouts, [&](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
    std::erase_if(words, [&](const auto& entry) {
        if (frame - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold, bool fallback) {
    // A null entry stays in the map as well, so a font that cannot be opened is tried and logged
    // once per size and weight, not on every word.
    auto [it, added] = fonts.try_emplace({pixelSize, bold, fallback}, nullptr);
    if (added) {
        const auto path = fallback ? FallbackFontPath(bold) : FontPath(bold);
        // A missing fallback is no error: the main font's boxes are shown instead.
        if (fallback && !std::filesystem::exists(path)) return nullptr;
        it->second = TTF_OpenFont(path.c_str(), pixelSize);
        if (!it->second) Engine::Log::Error(std::string("[TextRenderer] cannot open font: ") + TTF_GetError());
        else TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    }
    return it->second;
}

TTF_Font* TextRenderer::FontFor(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, false);
    if (!font) return font;
    // Words the main font cannot write (Korean) take the fallback font as a whole.
    for (const char32_t code : DecodeUtf8(text)) {
        // The first code point the main font lacks decides for the whole word. If the fallback
        // lacks it too, the main font is kept.
        if (TTF_GlyphIsProvided32(font, code)) continue;
        TTF_Font* fallback = Font(pixelSize, bold, true);
        return fallback && TTF_GlyphIsProvided32(fallback, code) ? fallback : font;
    }
    return font;
}

TextRenderer::Word& TextRenderer::WordTexture(const std::string& text, int pixelSize, bool bold) {
    const std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + text;
    // The entry stays even when no font or surface can be had; it then has no texture and is not
    // tried again until it ages out.
    auto [it, added] = words.try_emplace(key);
    Word& word = it->second;
    word.lastUsed = frame;
    if (!added) return word;
    TTF_Font* font = FontFor(text, pixelSize, bold);
    if (!font) return word;
    // Spaces are measured but get no texture. LayoutFor relies on that to recognise them when
    // trimming a line's end and to leave them out of the finished items.
    if (text.find_first_not_of(' ') == std::string::npos) {
        TTF_SizeUTF8(font, text.c_str(), &word.width, &word.height);
        return word;
    }
    // Drawn white and tinted when copied, so one texture serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return word;
    word.width = surface->w;
    word.height = surface->h;
    word.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (word.texture) {
        SDL_SetTextureBlendMode(word.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(word.texture, SDL_ScaleModeLinear);
    }
    return word;
}

// Works in two passes: the first fills lines with items from left to right and breaks them, the
// second aligns each line and sets its items on the baseline. Positions are pixels from the left
// of the box and the top of the text, before fit and zoom are applied.
TextRenderer::Layout& TextRenderer::LayoutFor(const Engine::Label& label, float boxWidth, float pixelsPerUnit) {
    const std::string key = LayoutKey(label, boxWidth, pixelsPerUnit);
    auto [it, added] = layouts.try_emplace(key);
    Layout& layout = it->second;
    layout.lastUsed = frame;
    if (!added) return layout;

    struct Line {
        std::vector<Item> items;
        // Runs parallel to items: an item's top can only be worked out once the tallest ascent of
        // its line is known.
        std::vector<float> ascents;
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float skip = 0;
        size_t wordStart = 0;  // where the word being placed begins; lines break between words only
    };
    std::vector<Line> lines(1);
    const auto newLine = [&] { lines.emplace_back(); };
    // Spaces at a line's end would otherwise count towards its width and push centred or
    // right-aligned text off its place.
    const auto trimTrailingSpaces = [](Line& line) {
        while (!line.items.empty() && line.items.back().kind == TextRun::Kind::TEXT && line.items.back().word &&
               !line.items.back().word->texture) {
            line.width -= line.items.back().width;
            line.items.pop_back();
            line.ascents.pop_back();
        }
    };
    const auto place = [&](Item item, bool isSpace, float ascent, float descent, float skip) {
        Line* line = &lines.back();
        // With a box of 100 and pieces of 60, a space of 10 and 40, the last would reach 110, so
        // it moves down and the first line is trimmed to 60. A word that starts its line has
        // nowhere to go (wordStart is 0) and is left for the shrinking below.
        if (label.wrap && !isSpace && line->wordStart > 0 && line->width + item.width > boxWidth + 0.5f) {
            // The whole word moves down ("4", a pair symbol and "4" stay together).
            Line moved;
            moved.items.assign(line->items.begin() + static_cast<std::ptrdiff_t>(line->wordStart), line->items.end());
            moved.ascents.assign(line->ascents.begin() + static_cast<std::ptrdiff_t>(line->wordStart), line->ascents.end());
            line->items.resize(line->wordStart);
            line->ascents.resize(line->wordStart);
            line->width = line->items.empty() ? 0 : line->items.back().x + line->items.back().width;
            trimTrailingSpaces(*line);
            for (Item& m : moved.items) {
                m.x = moved.width;
                moved.width += m.width;
            }
            for (float a : moved.ascents) moved.ascent = std::max(moved.ascent, a);
            moved.descent = line->descent;
            moved.skip = line->skip;
            lines.push_back(std::move(moved));
            // Adding a line may reallocate the vector, so the pointer has to be fetched again.
            line = &lines.back();
        }
        if (isSpace && line->items.empty() && lines.size() > 1) return;  // a wrapped line starts at its word
        item.x = line->width;
        line->width += item.width;
        line->ascent = std::max(line->ascent, ascent);
        line->descent = std::max(line->descent, descent);
        line->skip = std::max(line->skip, skip);
        line->ascents.push_back(ascent);
        line->items.push_back(std::move(item));
        // Only a space opens a new word; text runs and sprites that touch stay one unit when the
        // line breaks.
        if (isSpace) line->wordStart = line->items.size();
    };

    const TextStyle base{label.fontSize, label.bold, label.color};
    for (const TextRun& run : RichText::Parse(label.text(), base)) {
        const int px = PixelSize(run.style.size, pixelsPerUnit);
        TTF_Font* font = Font(px, run.style.bold);
        // Without a font, rough proportions of the pixel size stand in, so sprites still get
        // sensible lines. SDL_ttf reports the descent as a negative number, hence the sign change.
        const float ascent = font ? static_cast<float>(TTF_FontAscent(font)) : px * 0.8f;
        const float descent = font ? static_cast<float>(-TTF_FontDescent(font)) : px * 0.2f;
        const float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : px * 1.2f;
        if (run.kind == TextRun::Kind::LINE_BREAK) {
            Line& line = lines.back();
            line.skip = std::max(line.skip, skip);
            // A line with no items takes its height from the current style, so two breaks in a row
            // leave a visible gap.
            if (line.items.empty()) line.ascent = std::max(line.ascent, ascent), line.descent = std::max(line.descent, descent);
            newLine();
            continue;
        }
        if (run.kind == TextRun::Kind::SPRITE) {
            // Centred on the middle of the capitals around it.
            const float side = px * kSpriteScale;
            const float middle = px * 0.36f;
            Item item{TextRun::Kind::SPRITE, run.text, nullptr, run.style.color, 0, 0, side, side};
            place(item, false, middle + side / 2, side / 2 - middle, skip);
            continue;
        }
        for (const std::string& token : Tokens(run.text)) {
            Word& word = WordTexture(token, px, run.style.bold);
            Item item{TextRun::Kind::TEXT, "", &word, run.style.color, 0, 0, static_cast<float>(word.width),
                      static_cast<float>(word.height)};
            place(item, token[0] == ' ', ascent, descent, skip);
        }
    }
    trimTrailingSpaces(lines.back());

    // A word wider than its box (or a line that may not wrap) is shrunk to fit rather than spilling out.
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // One factor serves the whole layout, so lines keep their relative sizes: a widest line of 250
    // in a box of 200 gives 0.8. Text is never enlarged.
    layout.fit = widest > boxWidth + 0.5f && widest > 0 ? boxWidth / widest : 1.0f;

    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        // Every line but the last takes at least the font's line skip. With ascent 19, descent 5
        // and skip 28, two lines are 28 + 24 = 52 high.
        const float height = std::max(line.ascent + line.descent, li + 1 < lines.size() ? line.skip : 0.0f);
        const float baseline = y + line.ascent;
        float shift = 0;
        if (label.align == Engine::TextAlign::CENTER) shift = (boxWidth - line.width) / 2;
        if (label.align == Engine::TextAlign::RIGHT) shift = boxWidth - line.width;
        for (size_t i = 0; i < line.items.size(); ++i) {
            Item& item = line.items[i];
            item.x += shift;
            // Subtracting each item's own ascent puts runs of different sizes on one baseline.
            item.y = baseline - line.ascents[i];
            // Spaces have done their work through the widths and are dropped here, so the items
            // Draw sees can be drawn as they are.
            if (item.kind == TextRun::Kind::TEXT && item.word && item.word->texture)
                layout.items.push_back(item);
            else if (item.kind == TextRun::Kind::SPRITE)
                layout.items.push_back(item);
        }
        y += height;
    }
    layout.height = y;
    return layout;
}

void TextRenderer::Draw(const Engine::Label& label, const Engine::Rect& box, float pixelsPerUnit, float zoom,
                        float alpha, const SpriteDrawer& drawSprite, const Engine::Color* textColor,
                        const Engine::Color* haloColor) {
    if (label.text().empty() || alpha <= 0 || zoom <= 0) return;
    // The box already includes the zoom. Dividing it out gives the same layout key throughout a
    // scaling motion, so nothing is laid out again: 240 at zoom 1.2 is still 200.
    const float boxWidth = box.width / zoom;
    const float boxHeight = box.height / zoom;
    Layout& layout = LayoutFor(label, boxWidth, pixelsPerUnit);
    const Engine::Vec2 centre = box.Center();
    const float originX = centre.x - boxWidth / 2;
    // Text taller than the box sticks out equally above and below.
    const float originY = centre.y - boxHeight / 2 + (boxHeight - layout.height) / 2;
    const float scale = zoom * layout.fit;
    for (const Item& item : layout.items) {
        // Scaling runs around the box's centre, so zooming and shrinking leave the middle of the
        // box in place.
        const float x = centre.x + (originX + item.x - centre.x) * scale;
        const float y = centre.y + (originY + item.y - centre.y) * scale;
        if (item.kind == TextRun::Kind::SPRITE) {
            // The sprite drawer receives only the opacity of the run's colour, not its tint.
            // Without a drawer the sprite's space stays empty.
            if (drawSprite) drawSprite(item.key, {x, y, item.width * scale, item.height * scale}, alpha * item.color.a);
            continue;
        }
        // Refreshed together with the layout, so EndFrame cannot drop a word whose layout is still
        // kept.
        item.word->lastUsed = frame;
        SDL_Texture* texture = item.word->texture;
        if (haloColor) {
            // The letters' outline: the word drawn around its place in the halo colour.
            const float d = std::max(1.0f, std::round(item.height * scale / 14));
            SDL_SetTextureColorMod(texture, Byte(haloColor->r), Byte(haloColor->g), Byte(haloColor->b));
            // The halo fades with the letters; the alpha of the halo colour itself is not used.
            SDL_SetTextureAlphaMod(texture, Byte(item.color.a * alpha));
            for (const auto& [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}}) {
                const SDL_FRect around{x + dx, y + dy, item.width * scale, item.height * scale};
                SDL_RenderCopyF(renderer, texture, nullptr, &around);
            }
        }
        const Engine::Color& colour = textColor ? *textColor : item.color;
        // Tint and opacity are state of a texture that other labels share, so they are set anew
        // before each use.
        SDL_SetTextureColorMod(texture, Byte(colour.r), Byte(colour.g), Byte(colour.b));
        SDL_SetTextureAlphaMod(texture, Byte(item.color.a * alpha));
        // At natural size, whole pixels keep the letters sharp; scaled text uses fractional
        // positions so that it moves smoothly.
        if (scale == 1) {
            const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), item.word->width,
                               item.word->height};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{x, y, item.width * scale, item.height * scale};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
    }
}

}  // namespace Render
