#include <benchmark/benchmark.h>

#include <memory>

#include "config/RemoteConfigLoadOrder.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "platform/EmbeddedRemoteConfigService.h"

namespace {

// Parsing the bundled remote configuration into the settings models: the string-table list and the
// selected table, the meta, world and shop settings, as start-up does after activating a fetch.
void BM_ParseBundledRemoteConfig(benchmark::State& state) {
    Engine::Scene scene;
    auto service = std::make_shared<Platform::EmbeddedRemoteConfigService>(
        Engine::ContentDir::Resolve() / "remote_config.json", scene.dispatcher());
    scene.services().Set<Platform::RemoteConfigService>(service);
    service->Fetch(0, [] {});
    scene.dispatcher().Drain();
    if (!service->Activate()) {
        state.SkipWithError("content/remote_config.json could not be fetched");
        return;
    }
    const auto loaders = App::RemoteConfigLoadOrder::Current().Loaders();
    for (auto _ : state) {
        for (const auto& loader : loaders) loader.load();
    }
}
BENCHMARK(BM_ParseBundledRemoteConfig)->Unit(benchmark::kMillisecond);

}  // namespace
