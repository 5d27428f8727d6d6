// A whole stage played headless by clicks (entry, every roll and placement, the battle computed and
// skipped, the victory or defeat routine), timed without the game-time waits in between; and one idle
// frame of the board page with every presenter subscribed, also with each kind of world skill board on it.

#include <benchmark/benchmark.h>

#include <string>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "core/RewardUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "worldboards/WorldBoardTemplateDatabase.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace {

App::HeadlessGame::Setup SeededSetup(uint64_t seed) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = seed;
    return setup;
}

// The game on the stage-select page with full hearts.
void ReadyToEnter(App::HeadlessGame& game) {
    auto& app = *game.core().appState;
    if (app.QuestBoardList.empty()) app.GenerateAllBoard();
    game.core().userState->SetHeart(5);
    app.SetCurrentPopup(App::MiniPopupType::NONE);
    app.SetCurrentPage(App::PageType::STAGE_SELECT);
    game.RunFor(0.5);
}

void ClickAndStep(App::HeadlessGame& game, const std::string& path) {
    game.Click(path);
    game.Step();
}

// Every free die onto the first tile that fits it, picked as a player who reads the board would, so
// the time is the game's and not that of taps the boards refuse.
int PlaceDice(App::HeadlessGame& game) {
    struct Board {
        const char* path;
        int tiles;
        bool (*fits)(int32_t);
    };
    static const Board boards[] = {
        {"BoardPage/ReinforceBoard/Tile", 10, &App::Utils::RewardUtils::IsReinforceBoardConsumable},
        {"BoardPage/AdventureBoard/Tile", 10, &App::Utils::RewardUtils::IsAdventureBoardConsumable},
        {"BoardPage/QuestBoard/Tile", 9, &App::Utils::RewardUtils::IsQuestBoardConsumable},
        {"BoardPage/DungeonBoard/Tile", 9, &App::Utils::RewardUtils::IsDungeonBoardConsumable}};
    auto& table = *game.core().inGameState->DiceTable;
    int placed = 0;
    for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
        if (table.diceList[die].isConsumed) continue;
        const std::string slot = "BoardPage/DiceTable/Dice" + std::to_string(die);
        game.Click(slot);
        if (!table.diceList[die].isSelected) continue;
        bool done = false;
        for (const auto& board : boards) {
            for (int tile = 0; tile < board.tiles && !done; ++tile) {
                if (!board.fits(tile)) continue;
                game.Click(board.path + std::to_string(tile));
                done = table.diceList[die].isConsumed;
            }
            if (done) break;
        }
        if (!done) game.Click(slot);
        placed += done;
        game.Step();
    }
    return placed;
}

void BM_WholeStage(benchmark::State& state) {
    App::HeadlessGame game(SeededSetup(5));
    if (!game.LoadConfiguration()) {
        state.SkipWithError("configuration did not load");
        return;
    }
    auto& hero = *game.core().inGameState->InGameUser;
    int64_t wins = 0;
    int64_t placements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReadyToEnter(game);
        state.ResumeTiming();

        ClickAndStep(game, "StageSelectPage/Worlds/EnterButton");
        for (int guard = 0; hero.RemainingCount() > 0 && guard < 50; ++guard) {
            state.PauseTiming();
            game.RunFor(0.25);  // the roll button's click throttle
            state.ResumeTiming();
            ClickAndStep(game, "BoardPage/RollButton");
            placements += PlaceDice(game);
        }
        state.PauseTiming();
        game.RunFor(0.25);
        state.ResumeTiming();
        ClickAndStep(game, "BoardPage/RollButton");  // to the battle, which is computed as it opens

        state.PauseTiming();
        game.RunFor(6);  // the skip control unlocks after 5 s
        state.ResumeTiming();
        ClickAndStep(game, "BattlePage/SkipButton");
        game.Step(2);  // the victory or defeat routine

        state.PauseTiming();
        auto* victory = game.Find("VictoryPopup/Card");
        game.RunFor(3);
        const bool won = victory && victory->activeInHierarchy();
        wins += won;
        game.Click(won ? "VictoryPopup/Card/BackButton" : "DefeatPopup/Card/BackButton");
        state.ResumeTiming();
    }
    state.counters["wins"] =
        benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
    state.counters["placements"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeStage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IdleBoardPageFrame(benchmark::State& state) {
    App::HeadlessGame game(SeededSetup(5));
    if (!game.LoadConfiguration()) {
        state.SkipWithError("configuration did not load");
        return;
    }
    ReadyToEnter(game);
    ClickAndStep(game, "StageSelectPage/Worlds/EnterButton");
    game.RunFor(0.5);
    ClickAndStep(game, "BoardPage/RollButton");
    game.RunFor(1);  // every motion settled
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_IdleBoardPageFrame)->Unit(benchmark::kMicrosecond);

// The same idle frame with the world skill board of one kind (the template at the argument's place in
// content/world_board_templates.json) placed on the page; the label names the kind.
void BM_IdleBoardPageFrameWithWorldBoard(benchmark::State& state) {
    App::HeadlessGame game(SeededSetup(5));
    if (!game.LoadConfiguration()) {
        state.SkipWithError("configuration did not load");
        return;
    }
    const auto& templates = App::WorldBoardTemplateDatabase::Instance()->templateList;
    const auto index = static_cast<size_t>(state.range(0));
    if (index >= templates.size()) {
        state.SkipWithError("no such world skill board template");
        return;
    }
    App::WorldBoardDatabase::Instance()->worldBoardListTable.at(0).worldBoardList = {templates[index].key};
    ReadyToEnter(game);
    game.core().appState->worldSkillList.at(0) = 0;
    ClickAndStep(game, "StageSelectPage/Worlds/EnterButton");
    game.RunFor(0.5);
    ClickAndStep(game, "BoardPage/RollButton");
    game.RunFor(1);  // every motion settled
    if (!game.Find("BoardPage/WorldSkillBoardAnchor/" + templates[index].name)) {
        state.SkipWithError("the world skill board was not placed");
        return;
    }
    state.SetLabel(templates[index].name);
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_IdleBoardPageFrameWithWorldBoard)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
