/*
 * Ties one popup's animator to the app's current popup. Closing writes only to AppState; the
 * animator follows through the subscription made in OnEnable.
 */
#include "shell/MiniPopupPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

void MiniPopupPresenter::ClosePopup() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    // Data is cleared first, so it is already empty when the popup becomes NONE.
    app->SetPopupData({});
    app->SetCurrentPopup(MiniPopupType::NONE);
}

void MiniPopupPresenter::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    if (auto* app = GlobalModel::AppState(); app && animator) {
        // The app state also notifies of other changes; DistinctUntilChanged lets the animator be
        // written only when this popup opens or closes.
        app->AsObservable()
            .Select([this](AppState* state) { return state->CurrentPopup() == type; })
            .DistinctUntilChanged()
            .Subscribe([this](bool isOpened) { animator->SetBool(IS_OPENED_KEY, isOpened); })
            .AddTo(this);
    }
    for (auto* button : {closeTrigger, closeButtonTrigger}) {
        if (button) button->OnClickAsObservable().Subscribe([](Rx::Unit) { ClosePopup(); }).AddTo(this);
    }
}

}  // namespace App
