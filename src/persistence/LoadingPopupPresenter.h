#pragma once
// The loading popup, shown while a store purchase is under way: its anchor is shown exactly while AppState::IsLoadingPopupOpened holds, following changes of the value.

#include "engine/Component.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace App {

class LoadingPopupPresenter : public Engine::Component {
public:
    Engine::GameObject* anchor = nullptr;
    // The popup's own animator, told "isOpened"; may be null.
    Engine::Animator* animator = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
