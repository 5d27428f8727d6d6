#pragma once
// A scene holding the four stores beside GlobalModel, a fixed device clock, three worlds and a ten-minute
// heart refresh, in universal time, so that the stores' rules can be stepped frame by frame.

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "config/MetaSettingModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"

namespace CoreTest {

// Runs the test in a chosen time zone and puts the previous one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* current = std::getenv("TZ")) previous = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

// 2024-03-10 12:00:00 UTC.
constexpr int64_t kNoon = 1710072000;
constexpr int32_t kHeartRefresh = 600;

struct CoreScene {
    explicit CoreScene(int32_t worldCount = 3) {
        scene.services().Set<Platform::Clock>(clock);
        auto& metaSettings = *App::MetaSettingModel::Instance();
        metaSettings.settings = App::MetaSetting{};
        metaSettings.settings->HEART_RFRESH_TIME = kHeartRefresh;
        auto& worldSettings = *App::WorldSettingModel::Instance();
        worldSettings.settings = App::WorldSetting{};
        worldSettings.settings->WORLD_MAX_COUNT = worldCount;

        auto& holder = scene.CreateObject("GlobalModel");
        auto& global = holder.AddComponent<App::GlobalModel>();
        preSetup = &holder.AddComponent<App::AppPreSetupState>();
        app = &holder.AddComponent<App::AppState>();
        user = &holder.AddComponent<App::UserState>();
        global.appPreSetupState = preSetup;
        global.appState = app;
        global.userState = user;
    }

    TimeZone utc{"UTC"};
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(kNoon);
    App::AppPreSetupState* preSetup = nullptr;
    App::AppState* app = nullptr;
    App::UserState* user = nullptr;
};

}  // namespace CoreTest
