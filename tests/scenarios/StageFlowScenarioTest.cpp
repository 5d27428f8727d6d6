/*
 * Plays stages of the headless game by clicking view paths and checks what those clicks did to
 * hearts, coins, boards, pages and popups. StageFlow owns the game and must be started with Start
 * before anything else; SpendRolls then uses up the rolls, and FightAndSkip opens the battle with
 * the same roll button, so it only works once no roll is left. Boards are compared through
 * StageLook, a copy of tile values taken at one moment, which lets a test hold a look from before
 * play against the live boards later. Error lines caught during a run pass through Problems, which
 * drops the battle's own lines.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/RemoteConfigAccess.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/LeaderBoardUtils.h"
#include "services/RatingManager.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::MiniPopupType;
using App::PageType;

// What the player sees of a board: the tiles' faces, pair flags and used-up marks.
struct BoardLook {
    std::vector<int32_t> values;
    std::vector<bool> consumed;
    // Both lists are compared by length and position, so the same tiles in another order count as
    // a different board.
    friend bool operator==(const BoardLook&, const BoardLook&) = default;
};

// Works for any range whose elements have value and isConsumed, which is how grid boards and
// sequence boards share one look. The data is copied, so later play cannot change a look already
// taken.
template <class Tiles>
BoardLook LookOf(const Tiles& tiles) {
    BoardLook look;
    for (const auto& tile : tiles) {
        look.values.push_back(tile.value);
        look.consumed.push_back(tile.isConsumed);
    }
    return look;
}

// Two looks are equal only if all four boards agree; a single changed tile on one board is enough
// to make them differ.
struct StageLook {
    BoardLook quest, dungeon, reinforce, adventure;
    friend bool operator==(const StageLook&, const StageLook&) = default;
};

// The error lines of a run, without the battle's line per action, which goes to the error log too.
std::vector<std::string> Problems(const Engine::LogCapture& capture) {
    // The whole line must fit the pattern: "3 | 10 - 4 | 6.5" is dropped as a battle line, while
    // "3 | 10 - 4 | nan" is kept as a problem, because the last field accepts only digits, dots,
    // signs and the letter e. Being static, the pattern is compiled once.
    static const std::regex battleAction(R"(^-?\d+ \| -?\d+ - -?\d+ \| -?[\d.e+-]+$)");
    std::vector<std::string> problems;
    for (const auto& text : capture.Texts(Engine::LogLevel::ERROR))
        if (!std::regex_match(text, battleAction)) problems.push_back(text);
    return problems;
}

// The whole game without a window, played by clicks on the views as a player taps them.
class StageFlow {
public:
    explicit StageFlow(uint64_t seed) : game(Setup(seed)) {}

    App::HeadlessGame game;
    // Raised by PlaceSelected through Board::index, so the order here has to match the indices in
    // its table.
    int placements[4] = {0, 0, 0, 0};  // quest, dungeon, reinforce, adventure

    App::AppState& app() { return *game.core().appState; }
    App::UserState& user() { return *game.core().userState; }
    App::InGameState& stage() { return *game.core().inGameState; }

    // The configuration loaded and the player on the stage-select page, as after the splash.
    bool Start() {
        if (!game.LoadConfiguration()) return false;
        // Boards that already exist are kept; generating again would replace them.
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPage(PageType::STAGE_SELECT);
        Settle();
        return true;
    }
    // Lets page and popup motions finish (and click throttles pass).
    void Settle() { game.RunFor(0.5); }

    bool Click(const std::string& path) {
        // The result says only that a view took the tap, not that the tap achieved anything: with
        // no heart left the enter button still returns true, yet the page stays. The frame after
        // it runs in either case, so callers can check state straight away.
        const bool taken = game.Click(path);
        game.Step();
        return taken;
    }

    // Reads the boards of the stage being played through unchecked pointers, so call it only after
    // a stage has been entered.
    StageLook WorkingBoards() {
        return {LookOf(stage().QuestBoard->tileMatrix), LookOf(stage().DungeonBoard->tileMatrix),
                LookOf(stage().ReinforceBoard->reinforceSequnce),
                LookOf(stage().AdventureBoard->adventureSequnce)};
    }
    StageLook WorldBoards(int32_t world) {
        return {LookOf(app().QuestBoardList.at(world)->tileMatrix),
                LookOf(app().DungeonBoardList.at(world)->tileMatrix),
                LookOf(app().ReinforceBoardList.at(world)->reinforceSequnce),
                LookOf(app().AdventureBoardList.at(world)->adventureSequnce)};
    }

    // Rolls until no roll is left; with `place`, after each roll every die goes on the first tile that
    // takes it (reinforce first for attack, the dungeon only while the hero can afford it).
    void SpendRolls(bool place) {
        auto& hero = *stage().InGameUser;
        // The remaining count is read again on each pass, so a change made while placing dice is
        // taken into account. The limit of 50 turns a roll button that stops working into a failed
        // expectation instead of an endless loop.
        for (int guard = 0; hero.RemainingCount() > 0 && guard < 50; ++guard) {
            Click("BoardPage/RollButton");
            Settle();
            if (place) PlaceDice();
        }
    }

    // With no roll left the roll button opens the battle; the fight is skipped once the skip unlocks and
    // the result card has appeared. True for a victory.
    bool FightAndSkip() {
        Click("BoardPage/RollButton");
        game.RunFor(1);
        // False also means that the battle never opened, so a caller expecting a defeat needs a
        // further check, such as a click on the defeat card.
        if (app().CurrentPage() != PageType::INGAME_BATTLE) return false;
        game.RunFor(6);
        Click("BattlePage/SkipButton");
        game.RunFor(3.5);
        auto* victory = game.Find("VictoryPopup/Card");
        // A card that cannot be found counts as no victory, the same as one that is hidden.
        return victory && victory->activeInHierarchy();
    }

private:
    // Inside this class the plain name Setup means this function, so the type has to be written
    // out in full.
    static App::HeadlessGame::Setup Setup(uint64_t seed) {
        App::HeadlessGame::Setup setup;
        setup.options.seed = seed;
        return setup;
    }

    void PlaceDice() {
        auto& table = *stage().DiceTable;
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string diePath = "BoardPage/DiceTable/Dice" + std::to_string(die);
            // Without a selected die the tile clicks that follow would test nothing, so a slot
            // that does not end up selected is passed over.
            if (!Click(diePath) || !table.diceList[die].isSelected) continue;
            // A die left selected would join the next one clicked, and the tiles would then be
            // offered two dice instead of one.
            if (!PlaceSelected(die)) Click(diePath);  // no tile takes it: put it back
            game.RunFor(0.1);
        }
    }

    // Expects this die to be the only one selected. Tiles are tapped in order until the die reads
    // as consumed; that flag, not the result of Click, decides the count and the return value.
    bool PlaceSelected(int32_t die) {
        struct Board {
            int index;
            const char* path;
            int tiles;
        };
        // The array order is the order of trying, while index is the slot in placements. A die
        // taken by Tile4 of the reinforce board costs five clicks and raises placements[2]; one
        // that nothing takes costs up to 10 + 10 + 9 + 9 = 38.
        const Board boards[] = {{2, "BoardPage/ReinforceBoard", 10},
                                {3, "BoardPage/AdventureBoard", 10},
                                {0, "BoardPage/QuestBoard", 9},
                                {1, "BoardPage/DungeonBoard", 9}};
        auto& table = *stage().DiceTable;
        for (const auto& board : boards) {
            // At 60 hit points the dungeon is skipped, at 61 it is tried. One check per die is
            // enough, since the function returns after the first placement.
            if (board.index == 1 && stage().InGameUser->Hp() <= 60) continue;
            for (int tile = 0; tile < board.tiles; ++tile) {
                Click(std::string(board.path) + "/Tile" + std::to_string(tile));
                if (table.diceList[die].isConsumed) {
                    ++placements[board.index];
                    return true;
                }
            }
        }
        return false;
    }
};

TEST(StageFlowScenarioTest, AStageIsEnteredPlayedOnEveryBoardAndWonByClicks) {
    // Declared before the flow, so it is already there while the game is built and outlives it.
    Engine::LogCapture capture;
    StageFlow flow(5);
    ASSERT_TRUE(flow.Start());
    auto& user = flow.user();
    auto& app = flow.app();
    // These are copies from before the stage is entered; the later checks measure against them.
    const int32_t hearts = user.Heart();
    const int64_t coins = user.Credit();
    const int64_t raceProgress = user.DailyRace().currentProgress;
    const int32_t skillBoard = app.worldSkillList.at(0);
    const StageLook worldBefore = flow.WorldBoards(0);

    ASSERT_TRUE(flow.Click("StageSelectPage/Worlds/EnterButton"));
    EXPECT_EQ(app.CurrentPage(), PageType::INGMAE_BOARD);
    EXPECT_EQ(user.Heart(), hearts - 1);
    EXPECT_EQ(user.TryCount().at(0), 1);
    EXPECT_EQ(flow.WorkingBoards(), worldBefore) << "the stage plays on fresh copies of the world's boards";
    flow.Settle();
    EXPECT_EQ(flow.game.Text("BoardPage/Status/StageName"), "Stage 1");

    flow.SpendRolls(true);
    for (int board = 0; board < 4; ++board) {
        SCOPED_TRACE(board);
        EXPECT_GT(flow.placements[board], 0) << "every stage board took dice through its tile views";
    }
    // The same comparison must turn unequal after the victory, so this check pins that change to
    // the battle and not to the placing of dice.
    EXPECT_EQ(flow.WorldBoards(0), worldBefore) << "playing leaves the world's own boards untouched";
    EXPECT_EQ(flow.game.Text("BoardPage/RollButton/Remaining"), "0");

    ASSERT_TRUE(flow.FightAndSkip()) << "hero level " << flow.stage().InGameUser->Level() << ", attack "
                                     << flow.stage().InGameUser->Attack();
    // The coins were noted before entering, so this also shows that neither the entry nor the dice
    // changed them.
    EXPECT_EQ(user.Credit(),
              coins + Mirel_Utils::RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT").LongValue());
    EXPECT_EQ(user.StageCountList().at(0), 1);
    EXPECT_TRUE(user.IsLastGameWin());
    EXPECT_EQ(user.DailyRace().currentProgress, raceProgress + 1);
    EXPECT_NE(flow.WorldBoards(0), worldBefore) << "a won world gets new boards";
    EXPECT_NE(app.worldSkillList.at(0), skillBoard) << "and the next world skill board of its pool";
    EXPECT_TRUE(flow.game.scene().preferences().HasKey(App::RatingManager::LAST_REQUEST_KEY));
    EXPECT_EQ(App::LeaderBoardUtils::BestScore("World_1"), 1);

    // The next stage costs a heart too; without one the heart popup opens and the stage waits.
    user.SetHeart(0);
    ASSERT_TRUE(flow.Click("VictoryPopup/Card/NextButton"));
    EXPECT_EQ(app.CurrentPopup(), MiniPopupType::HEART);
    EXPECT_NE(app.CurrentPage(), PageType::INGMAE_BOARD);
    // Still the one try from the first entry: a stage refused for lack of hearts is not counted.
    EXPECT_EQ(user.TryCount().at(0), 1);
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the offending lines.
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

TEST(StageFlowScenarioTest, WorldsAreChosenBySwipesAndDotsAndALockedWorldIsNotEntered) {
    StageFlow flow(5);
    ASSERT_TRUE(flow.Start());
    auto& app = flow.app();
    const int32_t hearts = flow.user().Heart();
    const std::string carousel = "StageSelectPage/Worlds/Carousel";
    EXPECT_EQ(flow.game.Text("StageSelectPage/Worlds/WorldName"), "Clover Fields");
    EXPECT_FALSE(flow.game.Find("StageSelectPage/Worlds/StageName/LockPanel")->activeSelf());

    // A swipe of 450 to the left moves one world on, even though it drifts 20 vertically.
    ASSERT_TRUE(flow.game.Drag(carousel, {600, 500}, {150, 520}));
    flow.Settle();
    EXPECT_EQ(app.FocusedWorld(), 1);
    EXPECT_EQ(flow.game.Text("StageSelectPage/Worlds/WorldName"), "Scorching Dunes");
    EXPECT_TRUE(flow.game.Find("StageSelectPage/Worlds/StageName/LockPanel")->activeSelf());
    EXPECT_TRUE(flow.game.Find("StageSelectPage/Worlds/Carousel/Strip/View 1/Card/Sky/Lock")->activeSelf());
    EXPECT_TRUE(flow.game.Find("StageSelectPage/Worlds/Indicator/Dot1/Active")->activeSelf());

    // The locked world's enter button takes no tap: no heart is spent and the page stays.
    flow.Click("StageSelectPage/Worlds/EnterButton");
    // The result of the tap is not checked; what matters is that page and hearts are unchanged.
    EXPECT_EQ(app.CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(flow.user().Heart(), hearts);

    ASSERT_TRUE(flow.Click("StageSelectPage/Worlds/Indicator/Dot2"));
    flow.Settle();
    EXPECT_EQ(app.FocusedWorld(), 2);
    ASSERT_TRUE(flow.game.Drag(carousel, {600, 500}, {150, 500}));  // past the last world
    flow.Settle();
    EXPECT_EQ(app.FocusedWorld(), 2);
    // The two swipes follow each other without settling in between, and both must count: from
    // world 2 to 1 to 0.
    ASSERT_TRUE(flow.game.Drag(carousel, {100, 500}, {700, 500}));
    ASSERT_TRUE(flow.game.Drag(carousel, {100, 500}, {700, 500}));
    flow.Settle();
    EXPECT_EQ(app.FocusedWorld(), 0);
    EXPECT_EQ(flow.game.Text("StageSelectPage/Worlds/StageName"), "Stage 1");
}

TEST(StageFlowScenarioTest, ADefeatIsRetriedOnTheSameBoardsAndTheWorldMapNeedsAHeartToEnter) {
    Engine::LogCapture capture;
    StageFlow flow(5);
    ASSERT_TRUE(flow.Start());
    auto& user = flow.user();
    auto& app = flow.app();
    const StageLook worldBefore = flow.WorldBoards(0);

    ASSERT_TRUE(flow.Click("StageSelectPage/Worlds/EnterButton"));
    flow.Settle();
    // The rolls still have to be spent, because the button opens the battle only when none is
    // left.
    flow.SpendRolls(false);  // a hero without attack cannot win
    ASSERT_FALSE(flow.FightAndSkip());
    EXPECT_EQ(user.StageCountList().at(0), 0);
    EXPECT_EQ(flow.WorldBoards(0), worldBefore);

    // Read after the first entry was paid for, so the drop of one below is the price of the retry
    // alone.
    const int32_t hearts = user.Heart();
    ASSERT_TRUE(flow.Click("DefeatPopup/Card/RetryButton"));
    flow.Settle();
    EXPECT_EQ(app.CurrentPage(), PageType::INGMAE_BOARD);
    EXPECT_EQ(user.Heart(), hearts - 1);
    EXPECT_EQ(user.TryCount().at(0), 2);
    EXPECT_EQ(flow.WorkingBoards(), worldBefore)
        << "the retry starts on the boards of the first try, all open";

    // Out of hearts, the enter button opens the heart popup instead of a stage.
    flow.SpendRolls(false);
    ASSERT_FALSE(flow.FightAndSkip());
    ASSERT_TRUE(flow.Click("DefeatPopup/Card/BackButton"));
    flow.Settle();
    ASSERT_EQ(app.CurrentPage(), PageType::STAGE_SELECT);
    user.SetHeart(0);
    flow.game.Step();
    // A copy, so the later comparison sees any try added by the tap.
    const auto tries = user.TryCount();
    // Unlike on a locked world, the button does take this tap; the missing heart is what stops the
    // entry.
    EXPECT_TRUE(flow.Click("StageSelectPage/Worlds/EnterButton"));
    EXPECT_EQ(app.CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(app.CurrentPopup(), MiniPopupType::HEART);
    EXPECT_EQ(user.TryCount(), tries);
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
}

}  // namespace
