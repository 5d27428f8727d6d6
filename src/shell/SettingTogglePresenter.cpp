/*
 * Ties one toggle to one stored setting chosen by its type. Enabling reads the setting into the
 * toggle, and from then on each change passes through Apply, which reports it, moves the animator
 * and stores the value. Display settings are read from and written to the scene, while the other
 * settings go through the app state.
 */
#include "shell/SettingTogglePresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "services/AnalyticsManager.h"

namespace App {

// A type whose name is BGM gives "TOGGLE_BGM_ON" when switched on and "TOGGLE_BGM_OFF" when
// switched off.
std::string SettingTogglePresenter::ButtonEventName(SettingToggleType _type, bool _isOn) {
    return "TOGGLE_" + ToString(_type) + "_" + (_isOn ? "ON" : "OFF");
}

bool SettingTogglePresenter::GetFlag(SettingToggleType _type) {
    // The display settings are the device's, kept beside the store's toggles.
    if (_type == SettingToggleType::HIGH_CONTRAST || _type == SettingToggleType::REDUCED_MOTION) {
        auto* scene = Engine::Scene::CurrentOrNull();
        // Without a scene, or below without an app state, a setting reads as off.
        if (!scene) return false;
        return _type == SettingToggleType::HIGH_CONTRAST ? Engine::DisplaySettings::HighContrast(*scene)
                                                         : Engine::DisplaySettings::ReducedMotion(*scene);
    }
    const auto* app = GlobalModel::AppState();
    if (!app) return false;
    switch (_type) {
        case SettingToggleType::BGM: return app->IsBgmActive();
        case SettingToggleType::SFX: return app->IsSfxActive();
        case SettingToggleType::PUSH: return app->IsPushActive();
        case SettingToggleType::VIBE: return app->IsVibeActive();
        // A type with no case here reads as off, and SetFlag ignores it; a new setting needs a
        // case in both methods.
        default: break;
    }
    return false;
}

void SettingTogglePresenter::SetFlag(SettingToggleType _type, bool _isOn) {
    if (_type == SettingToggleType::HIGH_CONTRAST || _type == SettingToggleType::REDUCED_MOTION) {
        auto* scene = Engine::Scene::CurrentOrNull();
        if (!scene) return;
        if (_type == SettingToggleType::HIGH_CONTRAST) Engine::DisplaySettings::SetHighContrast(*scene, _isOn);
        else Engine::DisplaySettings::SetReducedMotion(*scene, _isOn);
        // Display settings end here, so they are stored even when there is no app state.
        return;
    }
    auto* app = GlobalModel::AppState();
    if (!app) return;
    switch (_type) {
        case SettingToggleType::BGM: app->SetIsBgmActive(_isOn); break;
        case SettingToggleType::SFX: app->SetIsSfxActive(_isOn); break;
        case SettingToggleType::PUSH: app->SetIsPushActive(_isOn); break;
        case SettingToggleType::VIBE: app->SetIsVibeActive(_isOn); break;
        default: break;
    }
}

void SettingTogglePresenter::Apply(bool _isOn) {
    AnalyticsManager::OnClickCommonButton(ButtonEventName(type, _isOn));
    if (animator) animator->SetBool(IS_ON_KEY, _isOn);
    SetFlag(type, _isOn);
    // Only the push setting is also kept as a user property, sent as the text "True" or "False".
    if (type == SettingToggleType::PUSH) {
        if (auto sink = AnalyticsManager::Sink()) sink->SetUserProperty(PUSH_PROPERTY_KEY, _isOn ? "True" : "False");
    }
}

void SettingTogglePresenter::OnEnable() {
    if (!trigger) trigger = gameObject().GetComponent<Engine::Toggle>();
    if (!trigger) return;
    // Set without notifying, so that loading the stored value does not count as a change by the
    // player.
    trigger->SetIsOnWithoutNotify(GetFlag(type));
    // Called directly because the subscription below does not exist yet; it brings the animator to
    // the loaded state and writes back the value just read.
    Apply(trigger->isOn());
    trigger->OnValueChangedAsObservable().Subscribe([this](bool isOn) { Apply(isOn); }).AddTo(this);
}

}  // namespace App
