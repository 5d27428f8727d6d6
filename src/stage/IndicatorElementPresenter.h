#pragma once
// One dot of the stage-select page indicator: lit for the focused world (a moment after the focus
// moves), marked while its world is locked, and focusing its world when tapped.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace App {

class IndicatorElementPresenter : public Engine::Component {
public:
    // How long the dot waits before following a change of focus.
    static constexpr double FOCUS_DELAY_SECONDS = 0.4;

    int32_t targetWorldIndex = 0;
    Engine::GameObject* activeObj = nullptr;
    Engine::GameObject* inactiveObj = nullptr;
    Engine::GameObject* lockObj = nullptr;
    Engine::Button* button = nullptr;

protected:
    void OnEnable() override;

private:
    void ShowFocused(bool focused);
};

}  // namespace App
