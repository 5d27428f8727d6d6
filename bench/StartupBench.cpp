// Start-up from the player's side, from making the scene to the splash showing its start prompt: on a
// first launch with an empty data folder (SQLite saves, the accounts file, analytics, the guest signed in
// from the login panel), and with saves and accounts in memory and a kept user. Neither includes the
// process start, the window or the first frame's painting; their names say so. Goal: under 200 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "core/AppPreSetupState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AuthService.h"
#include "platform/MemoryAuthService.h"

namespace {

void BM_SceneToStartPromptFirstLaunchOnDiskNoWindow(benchmark::State& state) {
    Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
    std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-startbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const std::filesystem::path root = pattern;
    int run = 0;
    for (auto _ : state) {
        App::HeadlessGame::Setup setup;
        setup.dataDir = root / std::to_string(run++);
        App::HeadlessGame game(std::move(setup));
        if (!game.StartUp()) state.SkipWithError("start-up did not reach the start prompt");
        benchmark::DoNotOptimize(game.core().appPreSetupState->IsAllStateClear());
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_SceneToStartPromptFirstLaunchOnDiskNoWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneToStartPromptInMemoryKeptUserNoWindow(benchmark::State& state) {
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
BENCHMARK(BM_SceneToStartPromptInMemoryKeptUserNoWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
