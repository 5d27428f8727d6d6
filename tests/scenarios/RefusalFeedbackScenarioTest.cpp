/*
 * Checks two hints the board page gives: a tile that refuses a die shakes and comes to rest where
 * it was, and the roll button looks idle while a roll would refill nothing. Both tests enter a
 * stage through PlayedStage, roll once, and then compare the models with what the scene objects
 * show. The models say whether a die was used; the ShakeView and the Animator say what the player
 * sees. Frames must pass between an action and a check of its motion.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/InGameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "scenarios/PlayedStage.h"
#include "stage/ShakeView.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"

namespace {

// The object has to exist, as it is used unchecked; one without a ShakeView counts as not shaking.
bool IsShaking(ScenarioTest::PlayedStage& play, const std::string& path) {
    auto* view = play.game.Find(path)->GetComponent<App::ShakeView>();
    return view && view->IsShaking();
}

// A die tapped onto a quest tile that asks for another face.
TEST(RefusalFeedbackScenarioTest, ARefusedPlacementShakesTheTileAndLeavesItWhereItWas) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();

    auto& table = *play.stage().DiceTable;
    const auto& tiles = play.stage().QuestBoard->tileMatrix;
    // The first die and a plain open tile that asks for another face.
    const int32_t face = table.diceList[0].number;
    int wrong = -1;
    // Takes the first tile that must refuse die 0. With a face of 3, an open tile asking for 3 is
    // passed over and one asking for 5 is taken. A joker on either side is ruled out, and with a
    // joker as die 0 no tile qualifies and the assertion below stops the test.
    for (size_t i = 0; i < tiles.size() && wrong < 0; ++i)
        if (!tiles[i].isConsumed && !tiles[i].isJocker && !table.diceList[0].isJocker && tiles[i].value > 0 &&
            tiles[i].value != face)
            wrong = static_cast<int>(i);
    ASSERT_GE(wrong, 0);
    const std::string tile = "BoardPage/QuestBoard/Tile" + std::to_string(wrong);
    // A copy, so it keeps the resting place while the shake moves the tile.
    const Engine::Vec2 rest = play.game.Find(tile)->rect.anchoredPosition;

    play.Click(tile);
    EXPECT_FALSE(IsShaking(play, tile)) << "a tap with no die selected is no placement";

    ASSERT_TRUE(play.Click("BoardPage/DiceTable/Dice0"));
    play.Click(tile);
    EXPECT_FALSE(table.diceList[0].isConsumed) << "the rules still refuse it";
    EXPECT_TRUE(IsShaking(play, tile));
    // The shake needs a few frames before the tile has left its place.
    play.game.Step(3);
    EXPECT_NE(play.game.Find(tile)->rect.anchoredPosition.x, rest.x) << "the refusal shows on screen";

    // The extra 0.1 s carries the run past the end of the shake; after that the position must be
    // exactly the old one, with no drift left over.
    play.game.RunFor(App::ShakeView::DURATION_SECONDS + 0.1);
    EXPECT_FALSE(IsShaking(play, tile));
    EXPECT_EQ(play.game.Find(tile)->rect.anchoredPosition.x, rest.x);
    EXPECT_EQ(play.game.Find(tile)->rect.anchoredPosition.y, rest.y);
}

}  // namespace

namespace {

bool RollLooksIdle(ScenarioTest::PlayedStage& play) {
    return play.game.Find("BoardPage/RollButton")->GetComponent<Engine::Animator>()->GetBool("isIdleRoll");
}

TEST(RefusalFeedbackScenarioTest, TheRollButtonShowsWhenARollWouldRefillNoDie) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    EXPECT_FALSE(RollLooksIdle(play)) << "the first roll fills the empty table";

    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();
    EXPECT_TRUE(RollLooksIdle(play)) << "every die is free: a roll would change nothing";

    // One die used: the next roll refills its slot.
    auto& table = *play.stage().DiceTable;
    bool placed = false;
    // Tries the dice in turn until the tile takes one. A refused die is clicked again to deselect
    // it, so the next round starts with no die selected.
    for (int die = 0; die < App::DiceTableModel::TABLE_SIZE && !placed; ++die) {
        const std::string path = "BoardPage/DiceTable/Dice" + std::to_string(die);
        ASSERT_TRUE(play.Click(path));
        play.Click("BoardPage/AdventureBoard/Tile0");
        placed = table.diceList[die].isConsumed;
        if (!placed) play.Click(path);
        play.game.RunFor(0.1);
    }
    ASSERT_TRUE(placed) << "no die went on the first adventure step";
    // One frame lets the button's animator pick up the used die.
    play.game.Step();
    EXPECT_FALSE(RollLooksIdle(play));

    // A roll with every die free still costs a roll, as the rules say.
    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();
    // Counted after the roll that refilled the slot, so only the idle roll lies between the two
    // readings.
    const int32_t rolls = play.stage().InGameUser->RemainingCount();
    ASSERT_TRUE(RollLooksIdle(play));
    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();
    EXPECT_EQ(play.stage().InGameUser->RemainingCount(), rolls - 1);
}

}  // namespace
