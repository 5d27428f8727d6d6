/*
 * Links one toggle to one of four app-state flags chosen by `type`. On enabling, the stored flag
 * sets the toggle, and Apply then runs once by hand; later changes of the toggle reach Apply
 * through the subscription. Apply reports the value, shows it and stores it.
 */
#include "shell/SettingTogglePresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "services/AnalyticsManager.h"

namespace App {

std::string SettingTogglePresenter::ButtonEventName(SettingToggleType _type, bool _isOn) {
    // A type that ToString turns into "BGM" gives "TOGGLE_BGM_ON" or "TOGGLE_BGM_OFF".
    return "TOGGLE_" + ToString(_type) + "_" + (_isOn ? "ON" : "OFF");
}

bool SettingTogglePresenter::GetFlag(SettingToggleType _type) {
    const auto* app = GlobalModel::AppState();
    // Without an app state, the toggle starts as off.
    if (!app) return false;
    switch (_type) {
        case SettingToggleType::BGM: return app->IsBgmActive();
        case SettingToggleType::SFX: return app->IsSfxActive();
        case SettingToggleType::PUSH: return app->IsPushActive();
        case SettingToggleType::VIBE: return app->IsVibeActive();
    }
    return false;
}

void SettingTogglePresenter::SetFlag(SettingToggleType _type, bool _isOn) {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    // A new toggle type needs a case here and in GetFlag; otherwise it reads as off and its
    // changes are not stored.
    switch (_type) {
        case SettingToggleType::BGM: app->SetIsBgmActive(_isOn); break;
        case SettingToggleType::SFX: app->SetIsSfxActive(_isOn); break;
        case SettingToggleType::PUSH: app->SetIsPushActive(_isOn); break;
        case SettingToggleType::VIBE: app->SetIsVibeActive(_isOn); break;
    }
}

void SettingTogglePresenter::Apply(bool _isOn) {
    AnalyticsManager::OnClickCommonButton(ButtonEventName(type, _isOn));
    if (animator) animator->SetBool(IS_ON_KEY, _isOn);
    SetFlag(type, _isOn);
    if (type == SettingToggleType::PUSH) {
        // The push choice is also kept as a user property, sent as the text "True" or "False" when
        // a sink exists.
        if (auto sink = AnalyticsManager::Sink()) sink->SetUserProperty(PUSH_PROPERTY_KEY, _isOn ? "True" : "False");
    }
}

void SettingTogglePresenter::OnEnable() {
    if (!trigger) trigger = gameObject().GetComponent<Engine::Toggle>();
    if (!trigger) return;
    // Set silently and before subscribing, so loading the stored value doesn't count as a change
    // by the player.
    trigger->SetIsOnWithoutNotify(GetFlag(type));
    Apply(trigger->isOn());
    trigger->OnValueChangedAsObservable().Subscribe([this](bool isOn) { Apply(isOn); }).AddTo(this);
}

}  // namespace App
