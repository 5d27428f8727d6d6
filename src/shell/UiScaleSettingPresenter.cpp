/*
 * Binds two buttons and a label to the interface scale held by DisplaySettings. A click goes
 * through Step, which changes the scale, reports the click and plays the sound; Show then reads
 * the scale back and touches the widgets only when it differs from the one last shown. Update
 * calls Show as well, so a change made elsewhere reaches the row.
 */
#include "shell/UiScaleSettingPresenter.h"

#include <string>

#include "engine/Button.h"
#include "engine/DisplaySettings.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

std::string UiScaleSettingPresenter::ValueText(int32_t percent) { return std::to_string(percent) + "%"; }

void UiScaleSettingPresenter::OnEnable() {
    // No scale equals -1, so enabling writes the label and both button states afresh.
    shown = -1;
    Show();
    if (smallerButton) smallerButton->OnClickAsObservable().Subscribe([this](const auto&) { Step(-1); }).AddTo(this);
    if (largerButton) largerButton->OnClickAsObservable().Subscribe([this](const auto&) { Step(+1); }).AddTo(this);
}

void UiScaleSettingPresenter::Update() { Show(); }

void UiScaleSettingPresenter::Step(int direction) {
    Engine::DisplaySettings::StepUiScale(scene(), direction);
    AnalyticsManager::OnClickCommonButton(direction > 0 ? "UI_SCALE_UP" : "UI_SCALE_DOWN");
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    Show();
}

void UiScaleSettingPresenter::Show() {
    const int32_t percent = Engine::DisplaySettings::UiScalePercent(scene());
    if (percent == shown) return;
    shown = percent;
    if (valueText) valueText->SetText(ValueText(percent));
    if (smallerButton) smallerButton->interactable = percent > Engine::DisplaySettings::MIN_SCALE_PERCENT;
    if (largerButton) largerButton->interactable = percent < Engine::DisplaySettings::MAX_SCALE_PERCENT;
}

}  // namespace App
