#pragma once
// The small symbols texts can carry by number ("<sprite=1>", "<sprite index=0>"), as configured texts
// write them: the price type's number picks the diamond or the coin, 0 is the die symbol of a range
// tile and 6 the pair symbol of a double tile. Both the text reader and the front-end use this sheet.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class InlineSprites {
public:
    // The sprite key of the sheet's index; empty when the sheet has no such symbol.
    static std::string KeyAt(int index);
    // The key named by a tag's body ("sprite=6", "sprite index=0", "sprite name=coin"); none when the
    // body is not a sprite tag or names no symbol of the sheet.
    static std::optional<std::string> KeyOfTag(std::string_view tag);
};

}  // namespace Engine
