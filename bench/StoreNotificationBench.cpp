// One frame of the game's busiest notification pattern: a hundred changes of a store reach fifty
// subscribed observers, each of which must run exactly once, the frame after. Measured in a started
// game (SQLite saves of every change, analytics, a signed-in guest, every page built; the frame waits
// for the writer as a headless frame does), and on an empty scene with a user that never saves, whose
// name says so.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStartedGame.h"
#include "engine/FrameLoop.h"

namespace {

void BM_HundredSavedChangesFiftyObserversStartedGame(benchmark::State& state) {
    Bench::StartedGame started;
    if (!started.Failure().empty()) return state.SkipWithError(started.Failure().c_str());
    auto& game = started.game();
    auto& user = started.user();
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

// The reference for the frame above, in the same run: the same started game and observers, a frame
// with no change. What is left over is the cost of the changes, their observers and their save.
void BM_StartedGameFrameWithoutChangesReference(benchmark::State& state) {
    Bench::StartedGame started;
    if (!started.Failure().empty()) return state.SkipWithError(started.Failure().c_str());
    auto& user = started.user();
    std::vector<int> calls(50, 0);
    Rx::CompositeDisposable subscriptions;
    for (auto& count : calls) subscriptions.Add(user.AsObservable().Subscribe([&count](App::UserState*) { ++count; }));
    started.game().Step();
    for (auto _ : state) started.game().Step();
}
BENCHMARK(BM_StartedGameFrameWithoutChangesReference)->Unit(benchmark::kMicrosecond);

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
