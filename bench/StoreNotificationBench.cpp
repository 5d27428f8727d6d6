// One frame of the game's busiest notification pattern: a hundred changes of a store reach fifty
// subscribed observers, each of which must run exactly once, the frame after. Measured in a started
// game (SQLite saves of every change, analytics, a signed-in guest, every page built; the frame waits
// for the writer as a headless frame does), and on an empty scene with a user that never saves, whose
// name says so.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-storebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

void BM_HundredSavedChangesFiftyObserversStartedGame(benchmark::State& state) {
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
    ScratchFolder folder;
    App::HeadlessGame::Setup setup;
    setup.options.seed = 5;
    setup.dataDir = folder.Path();
    App::HeadlessGame game(std::move(setup));
    if (!game.StartUp() || !game.Click("SplashPage/SplashButton")) {
        state.SkipWithError("start-up failed");
        return;
    }
    game.RunFor(2);
    auto& user = *game.core().userState;
    std::vector<int> calls(50, 0);
    Rx::CompositeDisposable subscriptions;
    for (auto& count : calls) subscriptions.Add(user.AsObservable().Subscribe([&count](App::UserState*) { ++count; }));
    game.Step();
    for (auto& count : calls) count = 0;

    int64_t credit = user.Credit();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) user.SetCredit(++credit);
        game.Step();
    }
    for (int count : calls) {
        if (count != static_cast<int>(state.iterations())) {
            state.SkipWithError("an observer did not run exactly once per frame");
            break;
        }
    }
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_HundredSavedChangesFiftyObserversStartedGame)->Unit(benchmark::kMicrosecond);

void BM_HundredChangesFiftyObserversEmptySceneNoSaves(benchmark::State& state) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    auto& user = scene.CreateObject("UserState").AddComponent<App::UserState>();
    std::vector<int> calls(50, 0);
    Rx::CompositeDisposable subscriptions;
    for (auto& count : calls) subscriptions.Add(user.AsObservable().Subscribe([&count](App::UserState*) { ++count; }));
    loop.Step();
    for (auto& count : calls) count = 0;

    int64_t credit = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) user.SetCredit(++credit);
        loop.Step();
    }
    for (int count : calls) {
        if (count != static_cast<int>(state.iterations())) {
            state.SkipWithError("an observer did not run exactly once per frame");
            break;
        }
    }
    state.counters["observer_calls_per_frame"] = 50;
}
BENCHMARK(BM_HundredChangesFiftyObserversEmptySceneNoSaves)->Unit(benchmark::kMicrosecond);

}  // namespace
