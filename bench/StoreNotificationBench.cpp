// One frame of the game's busiest notification pattern: a hundred changes of a store reach fifty
// subscribed observers, each of which must run exactly once, the frame after.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"

namespace {

void BM_HundredChangesFiftyObservers(benchmark::State& state) {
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
BENCHMARK(BM_HundredChangesFiftyObservers)->Unit(benchmark::kMicrosecond);

}  // namespace
