#pragma once
// Helpers for the tests of the stage flow presenters: the flow's sound keys added to the recorded sound
// table, and the vibration motor, toasts and analytics of a BoardScene.

#include <memory>
#include <string>
#include <vector>

#include "../services/AnalyticsRecorder.h"
#include "config/MetaSetting.h"
#include "config/MetaSettingModel.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "services/SoundInfo.h"
#include "services/SoundInfoDatabase.h"
#include "stage/BoardScene.h"

namespace StageTest {

// Must run before the first sound is played.
inline void AddSoundKeys(Engine::Scene& scene, const std::vector<std::string>& keys) {
    auto tables = scene.resources().LoadAll<App::SoundInfoDatabase>();
    if (tables.empty()) return;
    for (const auto& key : keys) {
        App::SoundInfo info;
        info.key = key;
        info.source = key;
        info.type = App::SoundType::SFX;
        tables.front()->soundTable.push_back(info);
    }
}

class FlowScene : public BoardScene {
public:
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics = std::make_shared<ServicesTest::AnalyticsRecorder>();

    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(1700000000);

    FlowScene() {
        scene.services().Set<Platform::AnalyticsSink>(analytics);
        scene.services().Set<Platform::Clock>(clock);
        // Spending a heart starts its refill, which needs the refill time.
        auto& meta = *App::MetaSettingModel::Instance();
        meta.settings = App::MetaSetting{};
        meta.settings->HEART_RFRESH_TIME = 600;
        AddSoundKeys(scene, {"SFX_COMMON_BUTTON", "SFX_ITEM_A_CONSUME", "SFX_ITEM_B_CONSUME", "SFX_ITEM_C_CONSUME",
                             "SFX_WORLD_TRANSITION"});
    }

    // Events of the name, also those named with an argument ("open_mini_event(HEART)").
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == name || e.name.rfind(name + "(", 0) == 0;
        return n;
    }
};

}  // namespace StageTest
