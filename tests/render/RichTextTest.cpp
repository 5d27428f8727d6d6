/*
 * Checks how label markup is cut into runs that each carry a kind, a text and a style. A table of
 * strings goes through RichText::Parse with a base style, and the kind, text, size and boldness of
 * the resulting runs are compared one by one; a second test follows nested colours. Both treat the
 * base style as the state outside tags, to which the parser must return once tags are closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/RichText.h"

namespace {

using Render::RichText;
using Render::TextRun;
using Kind = Render::TextRun::Kind;

// A run written compactly: kind, text, size, bold.
struct Expected {
    Kind kind;
    std::string text;
    float size;
    bool bold;
};

TEST(RichTextTest, SplitsTagsIntoStyledRuns) {
    // Sizes in the table resolve against 30: a 50% size tag gives 15, and its closing tag brings
    // 30 back. The colour stays at its default because this table does not compare it.
    const Render::TextStyle base{30, false, {}};
    const struct {
        const char* what;
        const char* text;
        std::vector<Expected> runs;
    } cases[] = {
        {"plain", "Stage 1", {{Kind::TEXT, "Stage 1", 30, false}}},
        {"bold in the middle", "a <b>b</b> c",
         {{Kind::TEXT, "a ", 30, false}, {Kind::TEXT, "b", 30, true}, {Kind::TEXT, " c", 30, false}}},
        {"size in pixels and percent", "<size=60>x</size><size=50%>y</size>z",
         {{Kind::TEXT, "x", 60, false}, {Kind::TEXT, "y", 15, false}, {Kind::TEXT, "z", 30, false}}},
        {"quoted and unquoted sprites", "<sprite name=coin>10<sprite name=\"heart\">",
         {{Kind::SPRITE, "coin", 30, false}, {Kind::TEXT, "10", 30, false}, {Kind::SPRITE, "heart", 30, false}}},
        {"numbered symbols of the sheet", "4<sprite=6>4 <sprite index=0><sprite=9>",
         {{Kind::TEXT, "4", 30, false}, {Kind::SPRITE, "pair_symbol", 30, false}, {Kind::TEXT, "4 ", 30, false},
          {Kind::SPRITE, "dice_symbol", 30, false}, {Kind::TEXT, "<sprite=9>", 30, false}}},
        {"line breaks", "a\nb<br>c",
         {{Kind::TEXT, "a", 30, false}, {Kind::LINE_BREAK, "", 30, false}, {Kind::TEXT, "b", 30, false},
          {Kind::LINE_BREAK, "", 30, false}, {Kind::TEXT, "c", 30, false}}},
        {"unknown tag shown as written, merged with its text", "1 <i>2</i>", {{Kind::TEXT, "1 <i>2</i>", 30, false}}},
        {"unclosed bracket is text", "a < b", {{Kind::TEXT, "a < b", 30, false}}},
        {"stray closing tags are harmless", "</b></size>x", {{Kind::TEXT, "x", 30, false}}},
        {"a size that is no number keeps the size and pairs its closing tag", "<size=big>a<size=10>b</size></size>c",
         {{Kind::TEXT, "a", 30, false}, {Kind::TEXT, "b", 10, false}, {Kind::TEXT, "c", 30, false}}},
        {"nested bold", "<b><b>a</b>b</b>c",
         {{Kind::TEXT, "ab", 30, true}, {Kind::TEXT, "c", 30, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TextRun> runs = RichText::Parse(c.text, base);
        // A wrong count ends the whole test here, so the loop below cannot index past the shorter
        // list; the cases after this one are then not run.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].kind, c.runs[i].kind);
            // For a sprite run the text is the sprite's name. Numbered symbols must already be
            // resolved: 6 gives pair_symbol, while 9 stays text as written.
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
        }
    }
}

TEST(RichTextTest, ColourTagsNestAndFallBack) {
    const Render::TextStyle base{20, true, Engine::Color::FromHex("#101010")};
    const auto runs = RichText::Parse("<color=#FF0000>r<color=\"#00FF00\">g</color></color>n", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style.color, Engine::Color::FromHex("#FF0000"));
    EXPECT_EQ(runs[1].style.color, Engine::Color::FromHex("#00FF00"));
    // After both closing tags the colour must be the base's own again, not the outer red.
    EXPECT_EQ(runs[2].style.color, base.color);
    EXPECT_TRUE(runs[2].style.bold) << "a bold label stays bold outside tags";
}

}  // namespace
