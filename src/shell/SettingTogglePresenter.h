#pragma once
// One switch of the settings popup bound to its AppState flag: at activation the switch takes the
// flag; its value then and every later change is reported, shown ("IsOn") and stored in the flag.

#include <string>

#include "engine/Component.h"
#include "shell/SettingToggleType.h"

namespace Engine {
class Animator;
class Toggle;
}  // namespace Engine

namespace App {

class SettingTogglePresenter : public Engine::Component {
public:
    static constexpr const char* IS_ON_KEY = "IsOn";
    static constexpr const char* PUSH_PROPERTY_KEY = "push_active";

    Engine::Animator* animator = nullptr;
    // The toggle of the same object when the scene leaves it unset.
    Engine::Toggle* trigger = nullptr;
    SettingToggleType type = SettingToggleType::BGM;

    // --- Rules ---
    // "TOGGLE_" + the type's name + "_ON" or "_OFF".
    static std::string ButtonEventName(SettingToggleType _type, bool _isOn);
    static bool GetFlag(SettingToggleType _type);
    static void SetFlag(SettingToggleType _type, bool _isOn);

protected:
    void OnEnable() override;

private:
    void Apply(bool _isOn);
};

}  // namespace App
