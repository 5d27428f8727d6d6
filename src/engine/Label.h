#pragma once
// A line or block of text. Rich-text tags (<size=N>, <b>, <sprite name=KEY>) are kept in the text and
// drawn by the front-end; PlainText() gives what a reader sees without them.

#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {

enum class TextAlign : int { LEFT = 0, CENTER = 1, RIGHT = 2 };

class Label : public Component {
public:
    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    // The text with its rich-text tags removed; inline sprites become their key in brackets.
    std::string PlainText() const;

    float fontSize = 32;
    bool bold = false;
    Color color{0.1f, 0.1f, 0.12f, 1};
    TextAlign align = TextAlign::CENTER;
    bool wrap = true;

private:
    std::string content;
};

}  // namespace Engine
