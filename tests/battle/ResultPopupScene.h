#pragma once
// The two result popups over the battle scene, with an advert service the test finishes by hand, an
// analytics recorder, texts from a small string table, and the app on the battle page of world 0 at
// stage count 4 with two hearts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/DefeatPopupPresenter.h"
#include "battle/VictoryPopupPresenter.h"
#include "config/MetaSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "platform/AdService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsRecorder.h"

namespace BattleTest {

// Separates showing an advert from its end: ShowRewarded merely counts, and the outcome arrives
// when the test calls Finish. That leaves room to tap again or close the popup in between.
class ManualAdService : public Platform::AdService {
public:
    // May be changed at any time; the next IsRewardedReady call returns the new value.
    bool ready = true;
    // Counts requests to show, not adverts watched, so a skipped advert that is offered again
    // brings it to 2.
    int shown = 0;

    bool IsRewardedReady() override { return ready; }
    void ShowRewarded() override { ++shown; }
    // Holds one listener; a later registration replaces the earlier one.
    void SetRewardedListener(RewardedListener l) override { listener = std::move(l); }
    // The advert shown last ends, watched or skipped.
    void Finish(bool watched) {
        // Calls the listener directly, so its effects are done when Finish returns. It does not
        // check that an advert was shown, which lets tests send a second, unrequested outcome.
        // Without a listener nothing happens.
        if (listener) listener(watched);
    }

private:
    RewardedListener listener;
};

inline nlohmann::json ResultPopupRemoteValues() {
    nlohmann::json values = BattleRemoteValues();
    // Maps the language code to the name of the remote value that holds its table; the two names
    // must match.
    values["STRING_TABLE_FIELD"] = R"({"EN":"STRING_TABLE_EN"})";
    // The table is stored as JSON text inside the JSON values, hence the dump, in the same way as
    // the world settings.
    values["STRING_TABLE_EN"] = nlohmann::json({
                                                   {"BATTLE_TEXT_VICTORY_TITLE", "Victory!"},
                                                   {"BATTLE_TEXT_VICTORY_COIN_REWARD", "+{0} coins"},
                                                   {"BATTLE_TEXT_VICTORY_AD_REWARD", "Watch for diamonds"},
                                                   {"BATTLE_TEXT_VICTORY_AD_BUTTON", "Watch"},
                                                   {"BATTLE_TEXT_VICTORY_DIAMOND_REWARD", "+{0} diamonds"},
                                                   {"BATTLE_TEXT_VICTORY_BACK_TO_LOBBY", "Lobby"},
                                                   {"BATTLE_TEXT_VICTORY_MOVE_TO_NEXT", "Next"},
                                                   {"BATTLE_TEXT_DEFEAT_TITLE", "Defeat"},
                                                   {"BATTLE_TEXT_DEFEAT_BACK_TO_LOBBY", "Back"},
                                                   {"BATTLE_TEXT_DEFEAT_RETRY", "Retry"},
                                               })
                                    .dump();
    return values;
}

// The scene owns the objects and components, so the raw pointers here are valid only as long as
// the fixture lives.
class ResultPopupScene : public BattleScene {
public:
    std::shared_ptr<ManualAdService> ads = std::make_shared<ManualAdService>();
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics =
        std::make_shared<ServicesTest::AnalyticsRecorder>();

    Engine::GameObject* victoryObject = nullptr;
    Engine::GameObject* defeatObject = nullptr;
    App::VictoryPopupPresenter* victory = nullptr;
    App::DefeatPopupPresenter* defeat = nullptr;

    // The base is built first with the extended values, so the string table is already among them
    // when the body loads it. The order inside the body matters too: services, then settings, then
    // user and app state, then the popups.
    ResultPopupScene() : BattleScene(ResultPopupRemoteValues()) {
        scene.services().Set<Platform::AdService>(std::static_pointer_cast<Platform::AdService>(ads));
        scene.services().Set<Platform::AnalyticsSink>(analytics);
        // Called only after the manual advert service has been registered.
        App::AdsManager::Instance();
        App::MetaSettingModel::UpdateSetting();
        App::StringTableModel::UpdateTableList();
        // Selects the table by its language code, after the list of tables has been read.
        App::StringTableModel::ChangeStringTable("EN");

        // Two worlds, with the fight in the first one at stage 4.
        userState->SetStageCountList({4, 0});
        userState->SetHeart(2);
        appState->UpdateWorldSize();
        appState->GenerateAllBoard();
        appState->SetFocusedWorld(0);
        appState->SetCurrentPage(App::PageType::INGAME_BATTLE);
        // The hero's world and stage are set directly to match the focused world and its stage
        // count, without setting up the stage models.
        hero->SetWorld(0);
        hero->SetStage(4);

        BuildVictory();
        BuildDefeat();
    }

    // The text a label of a popup shows, by its object's name.
    static std::string Text(Engine::GameObject& popup, const std::string& name) {
        // Accepts a path as well as a plain name, as in RewardActive/AdReward.
        auto* object = popup.Find(name);
        auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        // A missing object or label yields a placeholder text, so the comparison in the test fails
        // with a readable message instead of a crash.
        return label ? label->text() : "<none>";
    }
    static Engine::Button& ButtonOf(Engine::GameObject& popup, const std::string& name) {
        // The object and its button must exist, as the result is dereferenced unchecked.
        return *popup.Find(name)->GetComponent<Engine::Button>();
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }

private:
    Engine::Label* LabelAt(Engine::GameObject& parent, const std::string& name) {
        return &parent.CreateChild(name).AddComponent<Engine::Label>();
    }
    Engine::Button* ButtonAt(Engine::GameObject& parent, const std::string& name) {
        return &parent.CreateChild(name).AddComponent<Engine::Button>();
    }

    void BuildVictory() {
        victoryObject = &scene.CreateObject("Victory");
        // Inactive before the presenter is added, so that the presenter first becomes active when
        // a test opens the popup, with all its links set.
        victoryObject->SetActive(false);
        victory = &victoryObject->AddComponent<App::VictoryPopupPresenter>();
        // Both popups share the battle scene's one model.
        victory->model = model;
        victory->animator = &victoryObject->AddComponent<Engine::Animator>();
        victory->background = &victoryObject->CreateChild("Background");
        victory->popupTitleTextMesh = LabelAt(*victoryObject, "Title");
        victory->coinRewardTextMesh = LabelAt(*victoryObject, "CoinReward");
        victory->rewardActiveObj = &victoryObject->CreateChild("RewardActive");
        victory->rewardInactiveObj = &victoryObject->CreateChild("RewardInactive");
        // The offer's widgets are children of RewardActive and the paid text is a child of
        // RewardInactive, so switching these two objects swaps the whole group at once.
        victory->adRewardTextMesh = LabelAt(*victory->rewardActiveObj, "AdReward");
        victory->adButton = ButtonAt(*victory->rewardActiveObj, "AdButton");
        victory->adButtonTextMesh = LabelAt(*victory->rewardActiveObj, "AdButtonText");
        victory->rewardInactiveTextMesh = LabelAt(*victory->rewardInactiveObj, "DiamondReward");
        victory->backToLobbyButton = ButtonAt(*victoryObject, "BackButton");
        victory->backToLobbyButtonTextMesh = LabelAt(*victoryObject, "BackText");
        victory->moveToNextButton = ButtonAt(*victoryObject, "NextButton");
        victory->moveToNextButtonTextMesh = LabelAt(*victoryObject, "NextText");
    }

    void BuildDefeat() {
        defeatObject = &scene.CreateObject("Defeat");
        // Built inactive for the same reason as the victory popup; the object names must match
        // those the tests look up.
        defeatObject->SetActive(false);
        defeat = &defeatObject->AddComponent<App::DefeatPopupPresenter>();
        defeat->model = model;
        defeat->animator = &defeatObject->AddComponent<Engine::Animator>();
        defeat->background = &defeatObject->CreateChild("Background");
        defeat->popupTitleTextMesh = LabelAt(*defeatObject, "Title");
        defeat->backToLobbyButton = ButtonAt(*defeatObject, "BackButton");
        defeat->backToLobbyButtonTextMesh = LabelAt(*defeatObject, "BackText");
        defeat->retryButton = ButtonAt(*defeatObject, "RetryButton");
        defeat->retryButtonTextMesh = LabelAt(*defeatObject, "RetryText");
    }
};

}  // namespace BattleTest
