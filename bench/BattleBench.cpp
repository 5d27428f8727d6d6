#include <benchmark/benchmark.h>

#include "battle/BattleManageModel.h"
#include "battle/BattleManagePresenter.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// A long, even fight: both fighters strike every second and the villain's blows do nothing, so the
// hero needs 5,000 attacks and the villain answers almost as often, some 10,000 attacks in all.
void BM_CalcResultTenThousandAttacks(benchmark::State& state) {
    Engine::Scene scene;
    auto& page = scene.CreateObject("BattlePage");
    page.SetActive(false);
    auto& model = page.AddComponent<App::BattleManageModel>();
    auto& presenter = page.AddComponent<App::BattleManagePresenter>();
    presenter.model = &model;
    model.heroStatus = {100, 1, 1.0, 1.0};
    model.villainStatus = {5000, 0, 1.0, 1.0};
    for (auto _ : state) {
        presenter.CalcResult();
        benchmark::DoNotOptimize(presenter.logList.data());
    }
    state.counters["attacks"] = static_cast<double>(presenter.logList.size());
}
BENCHMARK(BM_CalcResultTenThousandAttacks)->Unit(benchmark::kMicrosecond);

}  // namespace
