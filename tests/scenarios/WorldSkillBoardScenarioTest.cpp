/*
 * Plays the game without a window through its named views and checks that the board shown on the
 * board page follows the world's position in its pool. A test starts the session at stage select,
 * clicks into a stage, reads the board under the anchor and places dice on its tiles. The first
 * test keeps one session going over three won stages, so the position moves on by itself. The
 * second overwrites pool and position to force one chosen template per round. Start must succeed
 * before the other helpers are used, because they read the loaded configuration and the running
 * pages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/TempDirectory.h"
#include "render/Screenshot.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/WorldBoardLoadPresenter.h"
#include "worldboards/WorldBoardTemplateDatabase.h"
#include "worldboards/model/WorldBoardModel.h"

namespace {

using App::PageType;

constexpr const char* ANCHOR = "BoardPage/WorldSkillBoardAnchor";

// The game without a window, its world skill board played through the views a player taps.
class WorldBoardPlay {
public:
    WorldBoardPlay() : game(Setup()) {}

    App::HeadlessGame game;

    App::AppState& app() { return *game.core().appState; }
    App::UserState& user() { return *game.core().userState; }
    App::InGameState& stage() { return *game.core().inGameState; }

    bool Start() {
        if (!game.LoadConfiguration()) return false;
        // Boards are generated when the list is still empty, so a list that loading has already
        // filled is kept.
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPage(PageType::STAGE_SELECT);
        Settle();
        return true;
    }
    void Settle() { game.RunFor(0.5); }
    bool Click(const std::string& path) {
        // The click result is kept before the frame runs, since that frame may already change the
        // page the path belongs to.
        const bool taken = game.Click(path);
        game.Step();
        return taken;
    }

    // The board on the page: the anchor's woken child.
    Engine::GameObject* Board() {
        auto* anchor = game.Find(ANCHOR);
        if (!anchor) return nullptr;
        // A board from the stage before can still hang under the anchor while it waits for
        // destruction, so the active flag alone is not enough to pick the current one.
        for (const auto& child : anchor->children())
            if (child->activeSelf() && !child->IsDestroyRequested()) return child.get();
        return nullptr;
    }
    std::string BoardName() {
        auto* board = Board();
        return board ? board->name() : "";
    }
    // The template the world's position names, by its board name.
    std::string ExpectedName(int32_t world) {
        // The world's entry in worldSkillList is the index into its pool. Both a missing key and
        // an unknown template end as an empty name, which cannot match a board that is really
        // shown.
        const auto key = App::WorldBoardDatabase::GetRandomWorldBoardByIndex(world, app().worldSkillList.at(world));
        const auto* t = key ? App::WorldBoardTemplateDatabase::Instance()->Find(*key) : nullptr;
        return t ? t->name : "";
    }

    // Rolls and places dice on the world skill board's tiles by clicks, singles then pairs, until one
    // placement is taken or the rolls run out. True when the board took dice.
    bool PlaceOnWorldBoard() {
        auto& table = *stage().DiceTable;
        auto* model = Board() ? Board()->GetComponent<App::WorldBoardModel>() : nullptr;
        if (!model) return false;
        const std::string board = std::string(ANCHOR) + "/" + BoardName();
        // The cap of ten ends the loop even if a click on the button fails to use up a roll.
        for (int roll = 0; stage().InGameUser->RemainingCount() > 0 && roll < 10; ++roll) {
            Click("BoardPage/RollButton");
            Settle();
            // Pass 0 offers single dice and pass 1 offers two dice of the same number.
            for (int pair = 0; pair < 2; ++pair)
                for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
                    if (table.diceList[die].isConsumed) continue;
                    Click("BoardPage/DiceTable/Dice" + std::to_string(die));
                    int32_t partner = -1;
                    // In pass 0 the condition on pair keeps this loop from running, so partner
                    // stays -1. In pass 1 the search starts after the die, so two dice are tried
                    // together once: with 4, 2, 4 the die in slot 0 finds slot 2, and slot 2 later
                    // finds nothing.
                    for (int32_t other = die + 1; pair && other < App::DiceTableModel::TABLE_SIZE && partner < 0; ++other)
                        if (!table.diceList[other].isConsumed && table.diceList[other].number == table.diceList[die].number)
                            partner = other;
                    // The die was already clicked above, so one without a partner is clicked again
                    // to drop its selection before the next die is tried.
                    if (pair && partner < 0) {
                        Click("BoardPage/DiceTable/Dice" + std::to_string(die));
                        continue;
                    }
                    if (partner >= 0) Click("BoardPage/DiceTable/Dice" + std::to_string(partner));
                    // Read from the tile: a reward may hand the used die's slot a new die at once.
                    for (size_t tile = 0; tile < model->tileMatrix.size(); ++tile) {
                        // Tiles used earlier are passed over, so a consumed tile after the click
                        // below means that this click was the one taken.
                        if (model->tileMatrix[tile].isConsumed) continue;
                        Click(board + "/Tile" + std::to_string(tile));
                        if (model->tileMatrix[tile].isConsumed) return true;
                    }
                    game.Step();
                    // No tile took the dice, so those still selected are clicked off and the next
                    // attempt starts with none chosen. The selected check matters because a click
                    // on an unselected die would pick it up, and the slot check skips a partner of
                    // -1.
                    for (int32_t slot : {die, partner})
                        if (slot >= 0 && table.diceList[slot].isSelected) Click("BoardPage/DiceTable/Dice" + std::to_string(slot));
                }
        }
        return false;
    }

    // Spends the rolls left, fights and skips to the result; true for a victory. The hero is made strong
    // enough that the stage is won whatever the dice gave.
    bool Win() {
        stage().InGameUser->SetAttack(100000);
        for (int guard = 0; stage().InGameUser->RemainingCount() > 0 && guard < 20; ++guard) {
            Click("BoardPage/RollButton");
            Settle();
        }
        // With the rolls spent, the same button leads on to the battle, which the page check below
        // confirms.
        Click("BoardPage/RollButton");
        game.RunFor(1);
        if (app().CurrentPage() != PageType::INGAME_BATTLE) return false;
        game.RunFor(6);
        Click("BattlePage/SkipButton");
        game.RunFor(3.5);
        auto* victory = game.Find("VictoryPopup/Card");
        // A missing card and a hidden one both count as no victory.
        return victory && victory->activeInHierarchy();
    }

private:
    // Static because it runs in the constructor's initializer, before the game exists. The fixed
    // seed keeps the rolls the same from run to run.
    static App::HeadlessGame::Setup Setup() {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 11;
        return setup;
    }
};

TEST(WorldSkillBoardScenarioTest, EachStageWonInAWorldBringsTheNextBoardOfItsPool) {
    WorldBoardPlay play;
    ASSERT_TRUE(play.Start());
    std::vector<std::string> seen;
    for (int won = 0; won < 3; ++won) {
        SCOPED_TRACE(won);
        // Hearts are refilled before entering, so that the rounds do not depend on what earlier
        // entries left over.
        play.user().SetHeart(5);
        // The first round enters from stage select. Later ones go on from the victory popup that
        // Win left open, so a round that fails to win has to stop the test.
        ASSERT_TRUE(play.Click(won == 0 ? "StageSelectPage/Worlds/EnterButton" : "VictoryPopup/Card/NextButton"));
        play.Settle();
        ASSERT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD);
        const std::string name = play.BoardName();
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name, play.ExpectedName(0));
        EXPECT_EQ(play.game.Text("BoardPage/WorldSkillBoardTitle"),
                  App::StringTableModel::GetString("WORLD_BOARD_TEXT_" + App::WorldBoardLoadPresenter::GetUpperName(name) +
                                                   "_TITLE"));
        if (!seen.empty()) {
            EXPECT_NE(name, seen.back()) << "a won stage moves the world's board on";
        }
        seen.push_back(name);
        EXPECT_TRUE(play.PlaceOnWorldBoard()) << name << " took dice through its tile views";
        ASSERT_TRUE(play.Win());
    }
    EXPECT_EQ(play.user().StageCountList().at(0), 3);
    EXPECT_EQ(seen.size(), 3u);
    // Neighbours were compared inside the loop, so this last pair completes the proof that the
    // three names all differ.
    EXPECT_NE(seen[0], seen[2]) << "a pool of three shows three boards";
}

// Every kind on the board page, drawn by the software renderer. The pictures go to
// $DICEWORLDS_WORLD_BOARD_SHOTS when it is set (to look at them), else to a folder removed afterwards.
TEST(WorldSkillBoardScenarioTest, EveryKindIsDrawnOnTheBoardPage) {
    WorldBoardPlay play;
    ASSERT_TRUE(play.Start());
    TempDirectory temp;
    const char* wanted = std::getenv("DICEWORLDS_WORLD_BOARD_SHOTS");
    // A variable that is set but empty counts as unset, so the pictures then go to the temporary
    // folder.
    const std::filesystem::path dir = wanted && *wanted ? std::filesystem::path(wanted) : temp.Path();
    std::filesystem::create_directories(dir);
    auto* pools = App::WorldBoardDatabase::Instance();
    for (const auto& t : App::WorldBoardTemplateDatabase::Instance()->templateList) {
        SCOPED_TRACE(t.key);
        // With a pool of one key, position 0 can name just this template, whatever the
        // configuration listed for world 0.
        pools->worldBoardListTable.at(0).worldBoardList = {t.key};
        play.app().worldSkillList.at(0) = 0;
        play.user().SetHeart(5);
        ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
        play.Settle();
        ASSERT_EQ(play.BoardName(), t.name);
        // The result is not checked, because the picture is wanted whether or not the dice fitted
        // this kind of board.
        play.PlaceOnWorldBoard();
        play.Settle();
        const auto file = dir / (App::WorldBoardLoadPresenter::GetUpperName(t.name) + ".png");
        ASSERT_TRUE(Render::Screenshot::Capture(play.game.scene(), file));
        // The size limit tells a real picture from an empty or cut-off file; it does not judge
        // what was drawn.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        // The next round clicks the enter button of stage select, so the page has to be back there
        // first.
        play.app().SetCurrentPage(PageType::STAGE_SELECT);
        play.Settle();
    }
}

}  // namespace
