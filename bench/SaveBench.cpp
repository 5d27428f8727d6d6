// Saving from the game's side: what a saved setter (UserState::SetCredit, which updates "credit" through
// GameSaveManager) costs the frame that calls it, and how many such updates a second are carried out
// without falling behind. Goals: under 5 µs per setter; 10,000 updates a second sustained.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BenchStartedGame.h"

namespace {

void BM_SavedSetterOnTheMainThread(benchmark::State& state) {
    Bench::StartedGame started;
    if (!started.Failure().empty()) return state.SkipWithError(started.Failure().c_str());
    auto& user = started.user();
    int64_t credit = 0;
    int64_t sinceFrame = 0;
    for (auto _ : state) {
        user.SetCredit(++credit);
        // A frame's worth of setters, then the frame: completions and notifications as in play.
        if (++sinceFrame == 64) {
            state.PauseTiming();
            started.game().Step();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    started.database().Flush();
    state.counters["goal_us"] = 5;
}
BENCHMARK(BM_SavedSetterOnTheMainThread)->Unit(benchmark::kMicrosecond);

void BM_SustainedSavedUpdates(benchmark::State& state) {
    Bench::StartedGame started;
    if (!started.Failure().empty()) return state.SkipWithError(started.Failure().c_str());
    auto& user = started.user();
    const int64_t perSecond = state.range(0);
    int64_t credit = 0;
    for (auto _ : state) {
        // One second's worth of setters spread over 60 frames, then everything carried out.
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) {
            for (int64_t i = 0; i < perSecond / 60; ++i) user.SetCredit(++credit);
            started.game().Step();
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
