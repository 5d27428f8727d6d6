#pragma once
// The login panel of start-up: shown while nobody is signed in (one second after each signed-out state),
// hidden once a user is, as the "OnLoginPanelEvent" events of the bus say.

#include "engine/Component.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace App {

class LoginPanelPresenter : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME = "OnLoginPanelEvent";

    // --- Wiring ---
    Engine::GameObject* cover = nullptr;
    Engine::GameObject* anchor = nullptr;
    // The panel's own animator, told "isOpened" so the panel's motion shows and hides it; may be null.
    Engine::Animator* animator = nullptr;

    // --- Display ---
    void Show(bool shown);

protected:
    void OnEnable() override;
};

}  // namespace App
