#pragma once
// A scene with the app and in-game stores, a small string table, recorded analytics and a recorded link
// opener, for the tests of the shell's presenters. Store notifications arrive the frame after a change,
// so tests step a frame (Settle) before reading animator parameters.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../services/AnalyticsRecorder.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/LinkOpener.h"
#include "stage/model/InGameUserModel.h"

namespace ShellTest {

class RecordingLinkOpener : public Platform::LinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }
    bool opens = true;  // false: as on a computer with no mail program
    std::vector<std::string> opened;
};

inline nlohmann::json ShellTexts() {
    return {
        {"STAGE_SELECT_TEXT_STAGE", "Stage {0}"},
        {"CONTACT_TEXT_FOR_REPORTING", "Help me please"},
        {"TIP_A", "First tip"},
        {"TIP_B", "Second tip"},
        {"INGAME_TEXT_BACK_CONFIRM_POPUP_TITLE", "Leave?"},
        {"INGAME_TEXT_BACK_CONFIRM_POPUP_DESCRIPTION", "The heart stays spent."},
        {"INGAME_TEXT_BUTTON_COMMON_FORMAT", "Leave"},
    };
}

class ShellScene {
public:
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics = std::make_shared<ServicesTest::AnalyticsRecorder>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    App::AppState* app = nullptr;
    App::InGameState* inGame = nullptr;
    App::StringTableModel* strings = nullptr;

    ShellScene() {
        scene.services().Set<Platform::AnalyticsSink>(analytics);
        scene.services().Set<Platform::LinkOpener>(links);
        auto& holder = scene.CreateObject("GlobalModel");
        holder.SetActive(false);
        auto& global = holder.AddComponent<App::GlobalModel>();
        app = &holder.AddComponent<App::AppState>();
        inGame = &holder.CreateChild("InGame").AddComponent<App::InGameState>();
        inGame->InGameUser = &holder.CreateChild("InGameUser").AddComponent<App::InGameUserModel>();
        global.appState = app;
        global.inGameState = inGame;
        holder.SetActive(true);
        strings = &scene.CreateObject("StringTableModel").AddComponent<App::StringTableModel>();
        LoadTexts(ShellTexts());
    }

    void LoadTexts(const nlohmann::json& texts) {
        strings->targetStringTableKey = "EN";
        App::StringTableModel::UpdateStringTable(texts.dump());
    }

    // Lets the once-per-frame store notifications arrive.
    void Settle(int frames = 2) { loop.StepFrames(frames); }

    // Names of the reported events, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    // The "button_type" of each reported button click, in order.
    std::vector<std::string> ButtonClicks() const {
        std::vector<std::string> types;
        for (const auto& e : analytics->events) {
            if (e.name != "click_button_event") continue;
            for (const auto& [key, value] : e.parameters)
                if (key == "button_type") types.push_back(std::get<std::string>(value));
        }
        return types;
    }
};

}  // namespace ShellTest
