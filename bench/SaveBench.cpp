// Saving from the game's side: what a saved setter (UserState::SetCredit, which updates "credit" through
// GameSaveManager) costs the frame that calls it, and how many such updates a second are carried out
// without falling behind. Goals: under 5 µs per setter; 10,000 updates a second sustained.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/HeadlessGame.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/DocumentDatabase.h"

namespace {

class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-savebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

// A started game on a SQLite save folder, its player signed in and loaded.
struct StartedGame {
    StartedGame() {
        Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
        App::HeadlessGame::Setup setup;
        setup.dataDir = folder.Path();
        game = std::make_unique<App::HeadlessGame>(std::move(setup));
        if (!game->StartUp()) throw std::runtime_error("start-up failed");
    }
    App::UserState& user() { return *game->core().userState; }
    Platform::DocumentDatabase& database() { return *game->scene().services().Get<Platform::DocumentDatabase>(); }

    SaveFolder folder;
    std::unique_ptr<App::HeadlessGame> game;
};

void BM_SavedSetterOnTheMainThread(benchmark::State& state) {
    StartedGame started;
    auto& user = started.user();
    int64_t credit = 0;
    int64_t sinceFrame = 0;
    for (auto _ : state) {
        user.SetCredit(++credit);
        // A frame's worth of setters, then the frame: completions and notifications as in play.
        if (++sinceFrame == 64) {
            state.PauseTiming();
            started.game->Step();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    started.database().Flush();
    state.counters["goal_us"] = 5;
}
BENCHMARK(BM_SavedSetterOnTheMainThread)->Unit(benchmark::kMicrosecond);

void BM_SustainedSavedUpdates(benchmark::State& state) {
    StartedGame started;
    auto& user = started.user();
    const int64_t perSecond = state.range(0);
    int64_t credit = 0;
    for (auto _ : state) {
        // One second's worth of setters spread over 60 frames, then everything carried out.
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) {
            for (int64_t i = 0; i < perSecond / 60; ++i) user.SetCredit(++credit);
            started.game->Step();
        }
        started.database().Flush();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(spent.count());
    }
    state.SetItemsProcessed(state.iterations() * (perSecond / 60) * 60);
    state.counters["goal_items_per_second"] = 10000;
}
BENCHMARK(BM_SustainedSavedUpdates)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
