// Start-up from the player's side: from making the scene with the embedded defaults (bundled
// configuration, device clock, saves and accounts in memory, a kept user) to the splash showing its
// start prompt. Goal: under 200 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessGame.h"
#include "core/AppPreSetupState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AuthService.h"
#include "platform/MemoryAuthService.h"

namespace {

void BM_SceneToStartPrompt(benchmark::State& state) {
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
    for (auto _ : state) {
        App::HeadlessGame::Setup setup;
        setup.configureServices = [](Engine::Scene& scene) {
            scene.services().Set<Platform::AuthService>(std::make_shared<Platform::MemoryAuthService>(
                scene.dispatcher(), Platform::AuthUser{.uid = "BenchPlayer00000000000000000",
                                                       .isAnonymous = true,
                                                       .providerId = "",
                                                       .displayName = "",
                                                       .email = "",
                                                       .photoUrl = ""}));
        };
        App::HeadlessGame game(std::move(setup));
        if (!game.StartUp()) state.SkipWithError("start-up did not reach the start prompt");
        benchmark::DoNotOptimize(game.core().appPreSetupState->IsAllStateClear());
    }
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_SceneToStartPrompt)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
