#pragma once
// A side menu folded in and out by one button. Its state lives here, so it survives page changes
// while the menu stays active.

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace App {

class MenuListPresenter : public Engine::Component {
public:
    static constexpr const char* IS_OPENED_KEY = "isOpened";

    Engine::Button* trigger = nullptr;
    bool isOpened = false;
    // The menu's animator; the one on the same object when the scene leaves it unset.
    Engine::Animator* animator = nullptr;

    // --- Input ---
    void OnClickTrigger();

protected:
    void OnEnable() override;
};

}  // namespace App
