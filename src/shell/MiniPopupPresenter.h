#pragma once
// One popup of the app: open ("isOpened") exactly while AppState::CurrentPopup is its type, so opening
// another popup closes this one. Its close buttons clear the popup and its data.

#include "core/MiniPopupType.h"
#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace App {

class MiniPopupPresenter : public Engine::Component {
public:
    static constexpr const char* IS_OPENED_KEY = "isOpened";

    MiniPopupType type = MiniPopupType::NONE;
    // Each optional: usually the shade behind the card and a close button on it.
    Engine::Button* closeTrigger = nullptr;
    Engine::Button* closeButtonTrigger = nullptr;
    // The popup's animator; the one on the same object when the scene leaves it unset.
    Engine::Animator* animator = nullptr;

    // --- Closing ---
    // Clears AppState::PopupData and sets CurrentPopup to NONE.
    static void ClosePopup();

protected:
    void OnEnable() override;
};

}  // namespace App
