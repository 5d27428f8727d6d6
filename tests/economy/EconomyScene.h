/*
 * Builds a scene ready for popup tests in one constructor: services first, then settings and
 * string texts, then the colour and icon tables, then the stores, and finally one frame. A test
 * then opens a popup with Open, lets time pass with Frames and counts the recorded analytics with
 * Events. The helpers and the tests work on the same stores and services through the public
 * members, so a change made through one is seen by the others.
 */
#pragma once
// A scene with the stores beside GlobalModel, a fixed game clock, a hand-driven advertising service, a
// small remote configuration (hearts per advert, string table, shop goods) and colour and icon tables,
// for the heart and item advertisement views.

#include <any>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../services/AnalyticsRecorder.h"
#include "ScriptedAdService.h"
#include "config/MetaSettingModel.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/AnalyticsSink.h"
#include "platform/Clock.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/FixedClock.h"
#include "services/AdsManager.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"

namespace EconomyTest {

constexpr int64_t kNow = 1700000000;
// Goes into HEART_RFRESH_TIME, in seconds: ten minutes.
constexpr int32_t kRefresh = 600;

// The goods refer to the other tables by key: each title key must exist in StringTable, and the
// icon key is made from the type, so HEART gives ICON_HEART.
inline nlohmann::json ShopSettings() {
    auto product = [](const std::string& type, const std::string& title, int32_t price, int32_t amount) {
        return nlohmann::json{{"TYPE", type},        {"ICON_KEY", "ICON_" + type}, {"TITLE_KEY", title},
                              {"PRICE_TYPE", 1},     {"PRICE_AMOUNT", price},      {"AMOUNT", amount},
                              {"MODE_INDEX", 0}};
    };
    // The two unused lists are written as explicit arrays, because a bare pair of braces would
    // become null in this JSON library.
    return {{"SHOP_PRODUCT_LIST",
             {product("ITEM_A", "SHOP_TEXT_ITEM_A", 30, 5), product("ITEM_B", "SHOP_TEXT_ITEM_B", 30, 5),
              product("ITEM_C", "SHOP_TEXT_ITEM_C", 40, 5), product("HEART", "SHOP_TEXT_HEART", 15, 5)}},
            {"DIAMOND_PRODUCT_LIST", nlohmann::json::array()},
            {"GACHA_ITEM_REWARD_LIST", nlohmann::json::array()}};
}

// Holds the title keys named in ShopSettings, so renaming one means changing both functions. {0}
// and {1} mark the places for arguments: "Buy {0}?" with the first title reads "Buy Joker Die?".
inline nlohmann::json StringTable() {
    return {{"SHOP_TEXT_ITEM_A", "Joker Die"},
            {"SHOP_TEXT_ITEM_B", "Power Potion"},
            {"SHOP_TEXT_ITEM_C", "Fresh Set"},
            {"SHOP_TEXT_HEART", "Hearts"},
            {"SHOP_TEXT_BUTTON_PRICE_FORMAT", "<sprite={0}> {1}"},
            {"SHOP_TEXT_CONFIRM_POPUP_TITLE", "Buy {0}?"},
            {"SHOP_TEXT_CONFIRM_RESULT_POPUP_TITLE", "Got {0}"},
            {"TEXT_DAILY_RACE_PROGRESS", "{0} / {1}"},
            {"TEXT_DAILY_RACE_RECIVE_BUTTON", "Claim"},
            {"INGAME_TEXT_ITEM_ADS_POPUP_TITLE", "Free {0}"},
            {"INGAME_TEXT_ITEM_ADS_POPUP_DESCRIPTION", "Out of {0}? Watch a video!"},
            {"INGAME_TEXT_ITEM_ADS_BUTTON_FORMAT", "Watch Ad"},
            {"HEART_TEXT_FULL", "FULL"}};
}

struct EconomyScene {
    // extraConfig adds remote values beside the hearts per advert.
    explicit EconomyScene(int64_t rewardHeartCount = 2, nlohmann::json extraConfig = nlohmann::json::object()) {
        scene.services().Set<Platform::Clock>(clock);
        scene.services().Set<Platform::AdService>(ads);
        scene.services().Set<Platform::AnalyticsSink>(analytics);
        // Written after the caller's values, so the parameter wins over a REWARD_HEART_COUNT
        // inside extraConfig. extraConfig has to be a JSON object, since a string key on an array
        // throws. It is taken by value, so the caller's copy stays unchanged.
        extraConfig["REWARD_HEART_COUNT"] = rewardHeartCount;
        remote = std::make_shared<Platform::EmbeddedRemoteConfigService>(extraConfig, scene.dispatcher());
        scene.services().Set<Platform::RemoteConfigService>(remote);

        auto& meta = *App::MetaSettingModel::Instance();
        // Starting from a new record puts all other meta settings at their defaults. The shop and
        // the strings below go through their text loaders instead.
        meta.settings = App::MetaSetting{};
        meta.settings->HEART_RFRESH_TIME = kRefresh;
        App::ShopSettingModel::UpdateSetting(ShopSettings().dump());
        App::StringTableModel::UpdateStringTable(StringTable().dump());

        auto colors = std::make_shared<App::ColorDatabase>();
        for (const char* tone : {"LIGHT", "DARK"}) {
            for (const char* part : {"TOP", "BOTTOM", "TEXT"}) {
                // The two loops give six keys, from POPUP_BUTTON_LIGHT_TOP to
                // POPUP_BUTTON_DARK_TEXT.
                colors->boardPageBackgroundColorTable.push_back({std::string("POPUP_BUTTON_") + tone + "_" + part,
                                                                 ColorOf(tone, part)});
            }
        }
        scene.resources().Add<App::ColorDatabase>(colors);
        auto icons = std::make_shared<App::IconDatabase>();
        // Of the shop's icon keys only ICON_HEART has an entry here; the three items have none.
        icons->commonIconTable = {{"POPUP_CONFIRM_BASE", {"confirm_base", {600, 500}}},
                                  {"POPUP_CONFIRM_CONTENTS", {"confirm_contents", {500, 200}}},
                                  {"ICON_HEART", {"heart", {96, 96}}}};
        scene.resources().Add<App::IconDatabase>(icons);

        auto& holder = scene.CreateObject("GlobalModel");
        auto& global = holder.AddComponent<App::GlobalModel>();
        app = &holder.AddComponent<App::AppState>();
        user = &holder.AddComponent<App::UserState>();
        stage = &holder.AddComponent<App::InGameState>();
        // The stores are linked before the first frame runs, so GlobalModel already points to them
        // when the loop steps.
        global.appState = app;
        global.userState = user;
        global.inGameState = stage;
        App::AdsManager::Instance();
        loop.Step(1.0 / 60);
    }

    // A distinct colour per button part, so a mix-up shows.
    static Engine::Color ColorOf(const std::string& tone, const std::string& part) {
        // LIGHT with TOP gives 0.9 and 0.1, DARK with TEXT gives 0.2 and 0.8, and no two of the
        // six pairs agree. Any tone other than LIGHT is treated as dark, and any unknown part as
        // text.
        const float shade = tone == "LIGHT" ? 0.9f : 0.2f;
        const float channel = part == "TOP" ? 0.1f : part == "BOTTOM" ? 0.5f : 0.8f;
        return Engine::Color{shade, channel, 0.3f, 1};
    }

    void Open(App::MiniPopupType popup, std::any data = {}) {
        // The data is set before the popup, so it is in place once the popup becomes current.
        // Without an argument an empty value is set.
        app->SetPopupData(std::move(data));
        app->SetCurrentPopup(popup);
        Frames(2);
    }
    void Frames(int count) {
        // Each step is a sixtieth of a second, so Frames(60) runs one second of frame time.
        for (int i = 0; i < count; ++i) loop.Step(1.0 / 60);
    }
    // Events of the name, also those named with an argument ("open_mini_event(HEART)").
    int Events(const std::string& name) const {
        int n = 0;
        // Compares the whole name, so "open_mini_event" alone does not count
        // "open_mini_event(HEART)".
        for (const auto& e : analytics->events) n += e.name == name;
        return n;
    }

    // Declared before the loop, which is constructed from it; members are destroyed in reverse, so
    // the scene outlives the loop.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(kNow);
    std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics = std::make_shared<ServicesTest::AnalyticsRecorder>();
    // Has no initializer because its values come from the constructor's arguments.
    std::shared_ptr<Platform::EmbeddedRemoteConfigService> remote;
    App::AppState* app = nullptr;
    App::UserState* user = nullptr;
    App::InGameState* stage = nullptr;
};

}  // namespace EconomyTest
