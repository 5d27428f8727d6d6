// The tiles lit up for the selected dice are exactly those a tap would place them on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TileFitRule.h"
#include "core/InGameState.h"
#include "scenarios/PlayedStage.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace {

std::vector<std::string> AllTiles() {
    std::vector<std::string> tiles;
    const std::pair<const char*, int> boards[] = {
        {"QuestBoard", 9}, {"DungeonBoard", 9}, {"ReinforceBoard", 10}, {"AdventureBoard", 10}};
    for (const auto& [board, count] : boards)
        for (int i = 0; i < count; ++i) tiles.push_back(std::string("BoardPage/") + board + "/Tile" + std::to_string(i));
    return tiles;
}

TEST(TileFitScenarioTest, TheLitTilesAreTheOnesATapPlacesTheSelectionOn) {
    ScenarioTest::PlayedStage play(11);
    ASSERT_TRUE(play.Start());
    play.game.scene().preferences().SetInt("IS_TUTORIAL_SKIPED", 1);
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    EXPECT_TRUE(App::TileFitRule::FittingTiles().empty()) << "nothing selected, nothing lit";

    auto& table = *play.stage().DiceTable;
    // A placed die is used up, or at once refilled unselected by an extra-dice reward; a refused one is
    // still free and selected.
    const auto StillHeld = [&](int32_t die) { return table.diceList[die].isSelected && !table.diceList[die].isConsumed; };
    int placed = 0, refused = 0;
    const auto tiles = AllTiles();
    for (int roll = 0; roll < 4 && play.stage().InGameUser->RemainingCount() > 0; ++roll) {
        play.Click("BoardPage/RollButton");
        play.Settle();
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string slot = "BoardPage/DiceTable/Dice" + std::to_string(die);
            ASSERT_TRUE(play.Click(slot));
            ASSERT_TRUE(table.diceList[die].isSelected);
            const auto lit = App::TileFitRule::FittingTiles();
            EXPECT_EQ(App::TileFitRule::FittingTileViews(play.game.scene()).size(), lit.size()) << "every lit tile is on show";
            // A tile not lit refuses the die; then a lit one takes it.
            const auto dark = std::find_if(tiles.begin(), tiles.end(), [&](const std::string& t) {
                return std::find(lit.begin(), lit.end(), t) == lit.end();
            });
            if (dark != tiles.end()) {
                play.Click(*dark);
                EXPECT_TRUE(StillHeld(die)) << *dark << " was not lit but took the die";
                ++refused;
            }
            if (!StillHeld(die)) play.Click(slot);
            if (lit.empty()) {
                play.Click(slot);  // put back
                continue;
            }
            play.Click(lit.back());
            EXPECT_FALSE(StillHeld(die)) << lit.back() << " was lit but refused the die";
            ++placed;
            play.game.RunFor(0.1);
        }
    }
    EXPECT_GT(placed, 4);
    EXPECT_GT(refused, 4);
}

}  // namespace
