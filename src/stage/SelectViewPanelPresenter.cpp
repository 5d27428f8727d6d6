/*
 * Refreshes a panel's lock mark each time the app state emits, reading the user state afresh;
 * without an app state nothing is subscribed and the mark stays as it was.
 */
#include "stage/SelectViewPanelPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/GameObject.h"

namespace App {

void SelectViewPanelPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](AppState*) {
            auto* user = GlobalModel::UserState();
            if (lockObj && user) lockObj->SetActive(!user->IsWorldOpened(targetWorldIndex));
        })
        .AddTo(this);
}

}  // namespace App
