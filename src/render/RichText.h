#pragma once
// The rich-text tags of labels split into runs: text pieces with their size, weight and colour, line
// breaks, and inline sprites. Tags: <size=N> (reference pixels, or N% of the label's size) and
// </size>, <b> and </b>, <color=#RRGGBB[AA]> and </color>, <sprite name=KEY> (the key may be quoted),
// <sprite=N> and <sprite index=N> (the symbols of Engine::InlineSprites), <br>. A tag it does not know is shown as written, as Label::PlainText shows it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace Render {

struct TextStyle {
    float size = 32;
    bool bold = false;
    Engine::Color color;
};

struct TextRun {
    enum class Kind : int { TEXT = 0, SPRITE = 1, LINE_BREAK = 2 };
    Kind kind = Kind::TEXT;
    std::string text;  // the words for TEXT, the key for SPRITE
    TextStyle style;
};

class RichText {
public:
    // Adjacent pieces of one style are merged; "\n" becomes a LINE_BREAK run.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
};

}  // namespace Render
