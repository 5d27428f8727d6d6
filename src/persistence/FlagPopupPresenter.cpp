/*
 * Reads the flag through a member-function pointer on state changes, drops repeats, and passes the
 * new value to the anchor and animator, either of which may be missing.
 */
#include "persistence/FlagPopupPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace App {

void FlagPopupPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Select([this](AppState* state) { return (state->*flag)(); })
        .DistinctUntilChanged()
        .Subscribe([this](bool shown) {
            if (anchor) anchor->SetActive(shown);
            if (animator) animator->SetBool("isOpened", shown);
        })
        .AddTo(this);
}

}  // namespace App
