/*
 * Calls a single dice tile view directly, without a presenter, and checks how tile data becomes
 * text, icon, look and motion. The view's output depends on the tile passed in and on the
 * pattern's double flag, but the use-up motion also depends on earlier updates. The last test
 * covers the other direction, where a click on the button hands back the value the caller
 * supplied.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "stage/BoardScene.h"

namespace {

using App::DiceTileInfo;
using App::DiceTileType;
using StageTest::BoardScene;

// Builds a tile with only the fields the cases vary; isDouble keeps its default, and a test that
// needs it sets it afterwards. In the cases below a value of -1 stands for a face or coin not yet
// there, and 0 for a gap without a tile.
DiceTileInfo Tile(DiceTileType type, int32_t value, bool consumed = false, bool collected = false) {
    DiceTileInfo tile;
    tile.type = type;
    tile.value = value;
    tile.isConsumed = consumed;
    tile.isCollected = collected;
    return tile;
}

class DiceTileElementViewTest : public ::testing::Test {
protected:
    BoardScene stage;
    App::DiceTileElementView& view = BoardScene::MakeDiceTile(stage.page, "Tile");

    void SetUp() override { stage.page.SetActive(true); }
};

TEST_F(DiceTileElementViewTest, TheTileShowsWhatItAsksFor) {
    // The four flags after the text are the expected active states of label, icon, normal look and
    // used-up look. A gap has neither look, though its label still reads "X"; an empty coin slot
    // swaps the label for the icon.
    struct Case {
        const char* name;
        DiceTileInfo info;
        bool patternDouble;
        std::string text;
        bool label;
        bool icon;
        bool normal;
        bool consume;
    } cases[] = {
        {"a face", Tile(DiceTileType::DICE, 4), false, "4", true, false, true, false},
        {"a double tile from the pattern", Tile(DiceTileType::DICE, 4), true, "4<sprite=6>4", true, false,
         true, false},
        {"a used-up face", Tile(DiceTileType::DICE, 2, true), false, "2", true, false, false, true},
        {"no face yet", Tile(DiceTileType::DICE, -1), false, "", true, false, true, false},
        {"no tile here", Tile(DiceTileType::DICE, 0), false, "X", true, false, false, false},
        {"a threshold", Tile(DiceTileType::DICE_RANGE, 5), false, " 5<sprite index=0>", true, false, true,
         false},
        {"an empty coin slot", Tile(DiceTileType::COIN, -1), false, "", false, true, true, false},
        {"a filled coin slot", Tile(DiceTileType::COIN, 3, false, true), false, "3", true, false, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so the text is cleared to keep a result of the previous case
        // from passing for this one. An expected empty text thus holds whether the view writes an
        // empty string or writes nothing.
        view.textMesh->SetText("");
        view.UpdateView(c.info, c.patternDouble);
        EXPECT_EQ(view.textMesh->text(), c.text);
        EXPECT_EQ(view.textMesh->gameObject().activeSelf(), c.label);
        EXPECT_EQ(view.icon->gameObject().activeSelf(), c.icon);
        EXPECT_EQ(view.normalView->activeSelf(), c.normal);
        EXPECT_EQ(view.consumeView->activeSelf(), c.consume);
        // Base and collected mark depend on isCollected alone and are opposites, whatever the type
        // or value of the tile.
        EXPECT_EQ(view.normalBase->activeSelf(), !c.info.isCollected);
        EXPECT_EQ(view.normalCollect->activeSelf(), c.info.isCollected);
    }
}

TEST_F(DiceTileElementViewTest, TheTilesOwnDoubleFlagAlsoMakesAPair) {
    DiceTileInfo tile = Tile(DiceTileType::DICE, 6);
    // The pattern argument stays false below, so the pair can come only from the tile's own flag;
    // either source is enough.
    tile.isDouble = true;
    view.UpdateView(tile, false);
    EXPECT_EQ(view.textMesh->text(), "6<sprite=6>6");
}

TEST_F(DiceTileElementViewTest, TheUseUpMotionPlaysOnceWhenTheTileIsUsedUp) {
    view.UpdateView(Tile(DiceTileType::DICE, 3), false);
    EXPECT_EQ(view.animator->TriggerCount("Damping"), 0);
    // The first of these two updates changes the tile from unused to used and fires the trigger;
    // the second brings no change, so the count stays at 1.
    view.UpdateView(Tile(DiceTileType::DICE, 3, true), false);
    view.UpdateView(Tile(DiceTileType::DICE, 3, true), false);
    EXPECT_EQ(view.animator->TriggerCount("Damping"), 1);

    // A used-up gap is never shown, so it must not replay the motion on every update.
    view.UpdateView(Tile(DiceTileType::DICE, 0, true), false);
    view.UpdateView(Tile(DiceTileType::DICE, 0, true), false);
    EXPECT_EQ(view.animator->TriggerCount("Damping"), 1);
}

TEST_F(DiceTileElementViewTest, ClicksDeliverTheGivenIndexOrCoordinate) {
    // A type local to this test: the view needs to know nothing about a coordinate, it only passes
    // the given value on.
    struct Coord {
        int32_t x;
        int32_t y;
    };
    std::vector<int32_t> indexes;
    std::vector<std::pair<int32_t, int32_t>> coords;
    view.OnClickAsObservable(7).Subscribe([&](int32_t i) { indexes.push_back(i); });
    // Both subscriptions hang on the same button, so the single click below must reach each of
    // them once, with its own value.
    view.OnClickAsObservable(Coord{2, 1}).Subscribe([&](const Coord& c) { coords.emplace_back(c.x, c.y); });
    view.button->Click();
    EXPECT_EQ(indexes, (std::vector<int32_t>{7}));
    EXPECT_EQ(coords, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));

    // Without a button the call itself throws, before there is anything to subscribe to.
    view.button = nullptr;
    EXPECT_THROW(view.OnClickAsObservable(0), std::logic_error);
}

}  // namespace
