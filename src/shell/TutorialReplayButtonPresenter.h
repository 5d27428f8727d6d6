#pragma once
// The settings' "How to play" button: the tutorial belongs to the board page, so the button closes
// the settings, asks for the tutorial (AppState::IsTutorialOpened) and tells the player it comes with
// the next stage. Replaying never clears the skip preference.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class TutorialReplayButtonPresenter : public Engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";
    static constexpr const char* TOAST_KEY = "TUTORIAL_TEXT_REPLAY_TOAST";
    static constexpr const char* EVENT_NAME = "OnToastEvent";

    Engine::Button* trigger = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
