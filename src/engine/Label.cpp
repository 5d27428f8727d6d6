/*
 * Copies a label's text while dropping style tags and replacing sprite tags, so
 * "<b>5</b><sprite=2>" reads "5[coin]".
 */
#include "engine/Label.h"

#include "engine/InlineSprites.h"

namespace Engine {

std::string Label::PlainText() const {
    std::string out;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '<') {
            out += content[i];
            continue;
        }
        const size_t close = content.find('>', i);
        // Without a closing bracket the rest is ordinary text and is kept whole.
        if (close == std::string::npos) {
            out += content.substr(i);
            break;
        }
        const std::string tag = content.substr(i + 1, close - i - 1);
        if (const auto key = InlineSprites::KeyOfTag(tag)) {
            out += "[" + *key + "]";
        } else if (!(tag == "b" || tag == "/b" || tag.rfind("size=", 0) == 0 || tag == "/size" ||
                     tag.rfind("color=", 0) == 0 || tag == "/color")) {
            out += content.substr(i, close - i + 1);  // not a tag we know: show it as written
        }
        // Stops on the bracket itself, as the loop's increment steps past it.
        i = close;
    }
    return out;
}

}  // namespace Engine
