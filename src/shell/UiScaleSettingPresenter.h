#pragma once
// The settings row of the interface scale: "-" and "+" step it by 25% between 100% and 300%, the label
// between them shows the scale in effect (also after Ctrl+plus/minus in the window). The scale is the
// device's preference; changing it plays the button sound and reports the click like the toggles do.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class UiScaleSettingPresenter : public Engine::Component {
public:
    Engine::Button* smallerButton = nullptr;
    Engine::Button* largerButton = nullptr;
    Engine::Label* valueText = nullptr;

    // "150%".
    static std::string ValueText(int32_t percent);

protected:
    void OnEnable() override;
    void Update() override;
    // Only mirrors the setting.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Step(int direction);
    void Show();

    int32_t shown = -1;
};

}  // namespace App
