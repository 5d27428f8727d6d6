#pragma once
// The defeat popup: a retry of the same stage for another heart, or the way back to the stage-select
// page. It appears a moment after the fight has ended.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class BattleManageModel;

class DefeatPopupPresenter : public Engine::Component {
public:
    static constexpr const char* ACTIVE_KEY = "Active";
    static constexpr double APPEAR_DELAY_SECONDS = 2.5;

    BattleManageModel* model = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::GameObject* background = nullptr;
    Engine::Label* popupTitleTextMesh = nullptr;
    Engine::Label* backToLobbyButtonTextMesh = nullptr;
    Engine::Label* retryButtonTextMesh = nullptr;
    Engine::Button* backToLobbyButton = nullptr;
    Engine::Button* retryButton = nullptr;

    // --- Player actions ---
    void OnClickBackToLobby();
    void OnClickRetry();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Appear();
};

}  // namespace App
