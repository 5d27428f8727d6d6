#pragma once
// The victory popup: the coin reward, a diamond bonus for watching a rewarded advert, and the ways on
// (the next stage, or back to the stage-select page). It appears a moment after the fight has ended.

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

namespace Service {
class IRandomGenerateService;
}

class BattleManageModel;

class VictoryPopupPresenter : public Engine::Component {
public:
    static constexpr const char* ACTIVE_KEY = "Active";
    static constexpr const char* REWARD_COIN_AMOUNT_KEY = "REWARD_COIN_AMOUNT";
    static constexpr const char* REWARD_DIAMOND_PROB_LIST_KEY = "REWARD_DIAMOND_PROB_LIST";
    static constexpr double APPEAR_DELAY_SECONDS = 2.5;

    BattleManageModel* model = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::GameObject* background = nullptr;
    Engine::Label* popupTitleTextMesh = nullptr;
    Engine::Label* coinRewardTextMesh = nullptr;
    Engine::Label* adRewardTextMesh = nullptr;
    Engine::Label* rewardInactiveTextMesh = nullptr;
    Engine::Label* adButtonTextMesh = nullptr;
    Engine::Label* backToLobbyButtonTextMesh = nullptr;
    Engine::Label* moveToNextButtonTextMesh = nullptr;
    Engine::GameObject* rewardActiveObj = nullptr;
    Engine::GameObject* rewardInactiveObj = nullptr;
    Engine::Button* adButton = nullptr;
    Engine::Button* backToLobbyButton = nullptr;
    Engine::Button* moveToNextButton = nullptr;
    // Draws the diamond bonus; a RandomGenerateService unless a test puts another in.
    std::shared_ptr<Service::IRandomGenerateService> generater;

    VictoryPopupPresenter();

    // --- Player actions ---
    // Shows an advert when one is ready; a watched advert pays the diamond bonus once.
    void OnClickAdButton();
    void OnClickBackToLobby();
    void OnClickMoveToNext();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    Engine::Routine Appear();
    void PayDiamondBonus();

    std::optional<bool> shownAdReady;
    bool adRequestPending = false;
};

}  // namespace App
