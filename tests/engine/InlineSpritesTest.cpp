/*
 * Checks how sprite tags in text resolve to symbol keys, first by handing bare tag bodies to
 * KeyOfTag, then through a label whose plain text shows each known tag as its key in brackets.
 */
#include <gtest/gtest.h>

#include "engine/InlineSprites.h"
#include "engine/Label.h"

namespace {

TEST(InlineSpritesTest, TagsNameTheirSymbol) {
    struct Row {
        const char* tag;
        std::optional<std::string> key;
    };
    // A number or index must be on the sheet to give a key, while names are taken with or without
    // quotes.
    const Row rows[] = {
        {"sprite=1", "diamond"},
        {"sprite=2", "coin"},
        {"sprite=6", "pair_symbol"},
        {"sprite index=0", "dice_symbol"},
        {"sprite index=\"0\"", "dice_symbol"},
        {"sprite name=heart", "heart"},
        {"sprite name=\"coin\"", "coin"},
        {"sprite=5", std::nullopt},  // not on the sheet
        {"sprite=-1", std::nullopt},
        {"sprite=x", std::nullopt},
        {"sprite index=", std::nullopt},
        {"sprite name=", std::nullopt},
        {"size=40", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Engine::InlineSprites::KeyOfTag(row.tag), row.key);
    }
}

TEST(InlineSpritesTest, PlainTextShowsNumberedSymbolsByTheirKey) {
    Engine::Label label;
    // Sprite 9 has no key, so its tag must come through unchanged instead of vanishing.
    label.SetText("4<sprite=6>4 | 3<sprite index=0> | <sprite=1> 15 | <sprite=9>");
    EXPECT_EQ(label.PlainText(), "4[pair_symbol]4 | 3[dice_symbol] | [diamond] 15 | <sprite=9>");
}

}  // namespace
