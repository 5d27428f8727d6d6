#pragma once
// The desktop's two-button system dialog: shows the dialog the in-game dialog service holds, with its
// texts, and hands the pressed button back to it.

#include <memory>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace Platform {
class InGameNativeDialog;
}

namespace App {

class NativeDialogOverlay : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;  // "isOpened" while the dialog is shown
    Engine::Label* titleText = nullptr;
    Engine::Label* messageText = nullptr;
    Engine::Button* firstButton = nullptr;
    Engine::Button* secondButton = nullptr;

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // Found when the overlay wakes; none when the game asks through another dialog.
    std::shared_ptr<Platform::InGameNativeDialog> dialog;
    bool shown = false;
};

}  // namespace App
