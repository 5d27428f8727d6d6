#pragma once
// A popup shown exactly while one flag of the application state holds, following changes of the value:
// its anchor is shown and its animator told "isOpened". The loading and saving popups are two.

#include "engine/Component.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace App {

class AppState;

class FlagPopupPresenter : public Engine::Component {
public:
    using Flag = bool (AppState::*)() const;

    Engine::GameObject* anchor = nullptr;
    // The popup's own animator, told "isOpened"; may be null.
    Engine::Animator* animator = nullptr;

protected:
    explicit FlagPopupPresenter(Flag flag) : flag(flag) {}
    void OnEnable() override;

private:
    Flag flag;
};

}  // namespace App
