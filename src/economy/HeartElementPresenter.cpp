/*
 * Two subscriptions made in OnEnable do the work: one passes heart count and next-heart time to
 * the view, the other sends its clicks to OpenHeartPopupIfEmpty, which reads the state afresh.
 */
#include "economy/HeartElementPresenter.h"

#include <any>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "shell/common/HeartElementView.h"
#include "services/AnalyticsManager.h"

namespace App {

bool HeartElementPresenter::OpenHeartPopupIfEmpty() {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    // A refused click reports nothing to analytics.
    if (!user || !app || user->Heart() > 0) return false;
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::HEART);
    app->SetCurrentPopup(MiniPopupType::HEART);
    return true;
}

void HeartElementPresenter::OnEnable() {
    // Without a view there is nothing to subscribe for.
    if (!view) return;
    if (auto* user = GlobalModel::UserState()) {
        user->AsObservable()
            .Subscribe([this](UserState* state) {
                view->UpdateView(state->Heart());
                view->targetTimeStamp = state->NextHeartTimeStamp();
            })
            .AddTo(this);
    }
    view->AsEventObservable().Subscribe([](const Rx::Unit&) { OpenHeartPopupIfEmpty(); }).AddTo(this);
}

}  // namespace App
