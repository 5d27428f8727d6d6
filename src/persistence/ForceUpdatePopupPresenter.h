#pragma once
// The forced-update popup: shown exactly while the app asks for it, with the localised texts; its button
// opens the store page of the remote value "FORCE_UPDATE_URL". It has no way to close.

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class ForceUpdatePopupPresenter : public Engine::Component {
public:
    // --- Wiring ---
    Engine::GameObject* anchor = nullptr;
    // The popup's own animator, told "isOpened"; may be null.
    Engine::Animator* animator = nullptr;
    Engine::Label* titleText = nullptr;
    Engine::Label* contentText = nullptr;
    Engine::Label* buttonText = nullptr;
    Engine::Button* button = nullptr;

protected:
    void OnEnable() override;

private:
    void Show(bool shown);
    void OpenStorePage();
};

}  // namespace App
