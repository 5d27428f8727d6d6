#pragma once
// The desktop store's purchase dialog: while the sandbox store asks about a purchase, this overlay
// shows the product and its price, clearly marked as a test purchase with no money taken, and lets the
// player complete it, cancel it, or make it fail as a declined payment would.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace Platform {
class SandboxStore;
}

namespace App {

class SandboxStoreOverlay : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;  // "isOpened" while a purchase is asked
    Engine::Label* productText = nullptr;
    Engine::Button* completeButton = nullptr;
    Engine::Button* cancelButton = nullptr;
    Engine::Button* failButton = nullptr;
    Engine::Button* dismissButton = nullptr;  // the shade around the card: cancels as well

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // Found when the overlay wakes; none when the game sells through another store.
    std::shared_ptr<Platform::SandboxStore> store;
    std::optional<std::string> shownProduct;
};

}  // namespace App
