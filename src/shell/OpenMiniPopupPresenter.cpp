/*
 * Turns a button click into a change of the app's current popup, with a sound and an analytics
 * report on the way. Showing the popup is left to whatever observes AppState.
 */
#include "shell/OpenMiniPopupPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void OpenMiniPopupPresenter::OnClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
    // The report goes out even when there is no app state to change.
    AnalyticsManager::OnOpenMiniPopup(targetPopup);
    if (auto* app = GlobalModel::AppState()) app->SetCurrentPopup(targetPopup);
}

void OpenMiniPopupPresenter::OnEnable() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClick(); }).AddTo(this);
}

}  // namespace App
