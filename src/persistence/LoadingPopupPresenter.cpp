/*
 * Reduces the AppState stream to one flag and passes only its changes to the wired object and
 * animator, either of which may be missing; without an AppState nothing is subscribed.
 */
#include "persistence/LoadingPopupPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace App {

void LoadingPopupPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Select([](AppState* state) { return state->IsLoadingPopupOpened(); })
        .DistinctUntilChanged()
        .Subscribe([this](bool shown) {
            if (anchor) anchor->SetActive(shown);
            if (animator) animator->SetBool("isOpened", shown);
        })
        .AddTo(this);
}

}  // namespace App
