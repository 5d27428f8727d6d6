// A whole stage as the shipped bot plays it (start-up's guest signed in, SQLite saves and analytics in a
// data folder, every frame timed, game-time waits included), beside one empty frame of the same game as
// its reference; the same stage's clicks alone, in memory and with the waits untimed; and one idle
// frame of the board page with every presenter subscribed, also with each kind of world skill board on it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/AutoPlayer.h"

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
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

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-stagebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

// Stages played one after the other by the bot, each iteration one stage; frames/stage and the
// reference frame's time tell how much of a stage is waiting out game time. "won" + "lost" must equal
// the iterations: the bot counts an outcome per result-popup tap. With time jumps (the argument 1, as
// --autoplay runs) the quiet frames are passed over: the clicks and frames are the same, "visited/stage"
// are the frames really run. stages/cpu-s is the throughput of one core.
void BM_BotStageWithSavesAndAnalytics(benchmark::State& state) {
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
    DataFolder folder;
    App::HeadlessGame::Setup setup;
    setup.options.seed = 5;
    setup.dataDir = folder.Path();
    setup.timeJumps = state.range(0) != 0;
    App::HeadlessGame game(std::move(setup));
    if (!game.StartUp()) {
        state.SkipWithError("start-up failed");
        return;
    }
    std::ostream quiet(nullptr);
    App::AutoPlayer bot(game, quiet);
    int32_t stages = 0;
    App::AutoPlayer::Result played;
    auto& user = *game.core().userState;
    const int64_t skippedBefore = game.SkippedFrames();
    const auto holdsBefore = game.frameLoop().Holds();
    for (auto _ : state) {
        // A heart for every stage (a saved change, as a refill is), so each iteration is a stage played.
        user.SetHeart(5);
        played = bot.Play(++stages, 60 * 60 * 10);
    }
    const double skipped = static_cast<double>(game.SkippedFrames() - skippedBefore);
    state.SetLabel(game.TimeJumps() ? "time jumps" : "every frame");
    state.counters["frames/stage"] =
        benchmark::Counter(static_cast<double>(played.frames), benchmark::Counter::kAvgIterations);
    state.counters["visited/stage"] =
        benchmark::Counter(static_cast<double>(played.frames) - skipped, benchmark::Counter::kAvgIterations);
    state.counters["stages/cpu-s"] = benchmark::Counter(static_cast<double>(played.stagesPlayed), benchmark::Counter::kIsRate);
    state.counters["won"] = static_cast<double>(played.victories);
    state.counters["lost"] = static_cast<double>(played.defeats);
    state.counters["clicks"] = static_cast<double>(played.clicks);
    state.counters["frames"] = static_cast<double>(played.frames);
    // With time jumps: why the frames visited could not be passed over, per stage.
    if (game.TimeJumps()) {
        const auto& holds = game.frameLoop().Holds();
        for (size_t i = 0; i < holds.size(); ++i) {
            const double held = static_cast<double>(holds[i] - holdsBefore[i]);
            if (held > 0)
                state.counters[std::string("held:") + Engine::FrameLoop::ToString(static_cast<Engine::FrameLoop::Hold>(i))] =
                    benchmark::Counter(held, benchmark::Counter::kAvgIterations);
        }
        // The components behind held:every-frame-update and held:due-time, by type (over the whole run).
        for (const auto& [type, count] : game.frameLoop().HeldBy()) state.counters["by:" + type] = static_cast<double>(count);
    }
}
BENCHMARK(BM_BotStageWithSavesAndAnalytics)->Arg(0)->Arg(1)->ArgName("jumps")->Unit(benchmark::kMillisecond)->Iterations(60)->MeasureProcessCPUTime();

// The reference: one frame of the same started game on its stage-select page, nothing clicked.
void BM_BotStageReferenceEmptyFrame(benchmark::State& state) {
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
    DataFolder folder;
    App::HeadlessGame::Setup setup;
    setup.options.seed = 5;
    setup.dataDir = folder.Path();
    App::HeadlessGame game(std::move(setup));
    if (!game.StartUp() || !game.Click("SplashPage/SplashButton")) {
        state.SkipWithError("start-up failed");
        return;
    }
    game.RunFor(2);
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_BotStageReferenceEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_StageClicksOnlyInMemoryWaitsUntimed(benchmark::State& state) {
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
BENCHMARK(BM_StageClicksOnlyInMemoryWaitsUntimed)->Unit(benchmark::kMillisecond)->Iterations(20);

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
