/*
 * Resolves the body of a sprite tag to a sprite key. KeyOfTag tells the three forms apart by
 * prefix: a name becomes the key directly, while a number goes through ParseIndex and then KeyAt.
 * Both kinds of value may be quoted.
 */
#include "engine/InlineSprites.h"

#include <charconv>

namespace Engine {
namespace {

// Strips one pair of matching quotes; text with a missing or different closing quote is returned
// unchanged.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> ParseIndex(std::string_view text) {
    text = Unquote(text);
    int index = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be a number: "6" gives 6, while "6a" and empty text give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return index;
}

}  // namespace

std::string InlineSprites::KeyAt(int index) {
    switch (index) {
        case 0: return "dice_symbol";
        case 1: return "diamond";
        case 2: return "coin";
        case 6: return "pair_symbol";
        default: return "";
    }
}

std::optional<std::string> InlineSprites::KeyOfTag(std::string_view tag) {
    constexpr std::string_view byName = "sprite name=";
    constexpr std::string_view byIndex = "sprite index=";
    constexpr std::string_view byNumber = "sprite=";
    std::optional<int> index;
    if (tag.substr(0, byName.size()) == byName) {
        const auto key = Unquote(tag.substr(byName.size()));
        if (key.empty()) return std::nullopt;
        return std::string(key);
    }
    if (tag.substr(0, byIndex.size()) == byIndex) index = ParseIndex(tag.substr(byIndex.size()));
    else if (tag.substr(0, byNumber.size()) == byNumber) index = ParseIndex(tag.substr(byNumber.size()));
    if (!index) return std::nullopt;
    std::string key = KeyAt(*index);
    // KeyAt marks an unknown index with an empty key, which becomes none here.
    if (key.empty()) return std::nullopt;
    return key;
}

}  // namespace Engine
