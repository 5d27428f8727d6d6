/*
 * Copies the app's current page into the animator as an integer at each app-state notification.
 */
#include "shell/PageTransitionPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace App {

void PageTransitionPresenter::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    auto* app = GlobalModel::AppState();
    if (!app || !animator) return;
    app->AsObservable()
        .Subscribe([this](AppState* state) {
            // The enum's numeric value is what the animator sees, so renumbering PageType changes
            // which page its conditions match.
            animator->SetInteger(PAGE_TYPE_KEY, static_cast<int32_t>(state->CurrentPage()));
        })
        .AddTo(this);
}

}  // namespace App
