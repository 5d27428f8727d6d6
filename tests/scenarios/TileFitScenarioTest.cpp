// The tiles lit up for the selected dice are exactly those a tap would place them on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TileFitRule.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "scenarios/PlayedStage.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace {

// Lists the 9 + 9 + 10 + 10 = 38 tiles of the four stage boards. The world skill board is left out
// on purpose of the search below: a lit path missing from this list is taken to belong to that
// board. Paths are compared as text, so they must be spelled exactly as TileFitRule returns them.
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
    EXPECT_TRUE(App::TileFitRule::FittingTiles(play.game.scene()).empty()) << "nothing selected, nothing lit";

    auto& table = *play.stage().DiceTable;
    // A placed die is used up, or at once refilled unselected by an extra-dice reward; a refused one is
    // still free and selected.
    const auto StillHeld = [&](int32_t die) { return table.diceList[die].isSelected && !table.diceList[die].isConsumed; };
    int placed = 0, refused = 0, worldBoard = 0;
    const auto tiles = AllTiles();
    // Stops after four rolls, or sooner if the hero runs out.
    for (int roll = 0; roll < 4 && play.stage().InGameUser->RemainingCount() > 0; ++roll) {
        play.Click("BoardPage/RollButton");
        play.Settle();
        // Pairs of one face, for the world skill board's pair tiles.
        for (int32_t a = 0; a < App::DiceTableModel::TABLE_SIZE; ++a)
            for (int32_t b = a + 1; b < App::DiceTableModel::TABLE_SIZE; ++b) {
                // Checked afresh for each pair, since an earlier pair may have used up one of
                // these dice or had it refilled with another number.
                if (table.diceList[a].isConsumed || table.diceList[b].isConsumed ||
                    table.diceList[a].number != table.diceList[b].number)
                    continue;
                play.Click("BoardPage/DiceTable/Dice" + std::to_string(a));
                play.Click("BoardPage/DiceTable/Dice" + std::to_string(b));
                const auto lit = App::TileFitRule::FittingTiles(play.game.scene());
                // Finds the first lit tile that is not one of the 38 stage tiles. If there is
                // none, nothing is placed and the pair is simply put back.
                const auto world = std::find_if(lit.begin(), lit.end(), [&](const std::string& t) {
                    return std::find(tiles.begin(), tiles.end(), t) == tiles.end();
                });
                if (world != lit.end()) {
                    play.Click(*world);
                    // Both dice must leave the selection; a tile that took just one of them fails
                    // here.
                    EXPECT_FALSE(StillHeld(a) || StillHeld(b)) << *world << " was lit but refused the pair";
                    ++worldBoard;
                }
                // Clicking a selected die deselects it. The next pair and the single dice below
                // rely on starting with nothing selected.
                for (int32_t die : {a, b})
                    if (StillHeld(die)) play.Click("BoardPage/DiceTable/Dice" + std::to_string(die));
            }
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string slot = "BoardPage/DiceTable/Dice" + std::to_string(die);
            ASSERT_TRUE(play.Click(slot));
            ASSERT_TRUE(table.diceList[die].isSelected);
            // Taken while this die alone is selected. The list is used again after the dark tap,
            // which holds as long as a refusal changes nothing.
            const auto lit = App::TileFitRule::FittingTiles(play.game.scene());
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
            // Normally the refused die is still selected and this does nothing. The expectation
            // above does not end the test, so after a failure the die is clicked again before
            // going on.
            if (!StillHeld(die)) play.Click(slot);
            if (lit.empty()) {
                play.Click(slot);  // put back
                continue;
            }
            // Moves through the lit tiles as dice are placed, so the test does not always try the
            // first one: with 5 placed and 3 lit, 5 % 3 picks index 2. An empty list has already
            // been passed over, which also keeps the remainder from dividing by zero.
            const std::string& tile = lit[static_cast<size_t>(placed) % lit.size()];
            play.Click(tile);
            EXPECT_FALSE(StillHeld(die)) << tile << " was lit but refused the die";
            ++placed;
            play.game.RunFor(0.1);
        }
    }
    // These counts keep the test from passing without having tried anything, as it would if no die
    // could be selected or no tile ever lit up.
    EXPECT_GT(worldBoard, 0) << "the world skill board's pair tiles light up for a pair";
    EXPECT_GT(placed, 4);
    EXPECT_GT(refused, 4);
}

// The equipped artifact's board lights the same way: a lit tile takes the die, a dark one refuses it.
TEST(TileFitScenarioTest, TheArtifactBoardLightsTheTilesATapPlacesTheSelectionOn) {
    ScenarioTest::PlayedStage play(11);
    ASSERT_TRUE(play.Start());
    play.game.scene().preferences().SetInt("IS_TUTORIAL_SKIPED", 1);
    const std::string crown = "ARTIFACT_TEXT_DRAGON_CROWN";
    // The artifact is owned first, then equipped, and both happen before the stage is entered; the
    // board is expected to exist once the stage is open.
    play.user().UpdateOwnedArtifactList(crown);
    play.user().SetEquipedArtifact(crown);
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    ASSERT_TRUE(play.stage().ArtifactBoard);
    const std::string layout = "BoardPage/ArtifactBoardAnchor/ArtifactBoard/Frame/Content/Layout/";
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    const auto OnArtifact = [&](const std::string& path) { return path.rfind(layout, 0) == 0; };
    std::vector<std::string> artifactTiles;
    // The trailing slash suits joining names but is cut off to look up the object itself. The
    // tiles are gathered from the view's children, so no count is fixed here; a child named
    // "Tile3" gives the layout path followed by "Tile3".
    for (const auto& child : play.game.Find(layout.substr(0, layout.size() - 1))->children())
        if (child->name().rfind("Tile", 0) == 0) artifactTiles.push_back(layout + child->name());
    ASSERT_FALSE(artifactTiles.empty());

    auto& table = *play.stage().DiceTable;
    // Either being used up or being deselected counts as taken, which covers a die that is
    // refilled at once.
    const auto StillHeld = [&](int32_t die) { return table.diceList[die].isSelected && !table.diceList[die].isConsumed; };
    int placed = 0, refused = 0;
    for (int roll = 0; roll < 4 && play.stage().InGameUser->RemainingCount() > 0; ++roll) {
        play.Click("BoardPage/RollButton");
        play.Settle();
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string slot = "BoardPage/DiceTable/Dice" + std::to_string(die);
            ASSERT_TRUE(play.Click(slot));
            std::vector<std::string> lit;
            // Lit tiles on other boards are dropped, so "dark" below means not lit on the artifact
            // board, even if the die fits elsewhere.
            for (const auto& tile : App::TileFitRule::FittingTiles(play.game.scene()))
                if (OnArtifact(tile)) lit.push_back(tile);
            const auto dark = std::find_if(artifactTiles.begin(), artifactTiles.end(), [&](const std::string& t) {
                return std::find(lit.begin(), lit.end(), t) == lit.end();
            });
            if (dark != artifactTiles.end()) {
                play.Click(*dark);
                EXPECT_TRUE(StillHeld(die)) << *dark << " was not lit but took the die";
                ++refused;
            }
            // With no artifact tile for this die it goes back unused, leaving the next die to be
            // selected alone.
            if (lit.empty()) {
                if (StillHeld(die)) play.Click(slot);  // put back
                continue;
            }
            play.Click(lit.front());
            EXPECT_FALSE(StillHeld(die)) << lit.front() << " was lit but refused the die";
            ++placed;
            play.game.RunFor(0.1);
        }
    }
    // At least one die must have been taken and one refused, or the loop has shown nothing about
    // this board.
    EXPECT_GT(placed, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
