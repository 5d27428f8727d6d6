/*
 * Copies the user state into the coin, heart and diamond views whenever it is published, and turns
 * clicks on the views into popup requests. OnEnable makes the subscriptions, Show does the
 * copying, and the click handlers share OpenPopup, which writes the popup type to AppState. Views
 * left unset are skipped.
 */
#include "shell/UserStatusPanelPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "shell/common/HeartElementView.h"
#include "services/AnalyticsManager.h"
#include "shell/common/CoinElementView.h"
#include "shell/common/DiamondElementView.h"
#include "shell/SettingElementView.h"

namespace App {

namespace {

// Without an AppState nothing is reported to analytics either, since no popup would open.
void OpenPopup(MiniPopupType _type) {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    AnalyticsManager::OnOpenMiniPopup(_type);
    app->SetCurrentPopup(_type);
}

}  // namespace

void UserStatusPanelPresenter::OnEnable() {
    auto* user = GlobalModel::UserState();
    // Leaving here also skips the click subscriptions below, so the settings button needs a user
    // state too.
    if (!user) return;
    user->AsObservable().Subscribe([this](UserState* state) { Show(*state); }).AddTo(this);
    if (heartView)
        heartView->AsEventObservable().Subscribe([this](const Rx::Unit&) { OnClickHeart(); }).AddTo(this);
    // A diamond view without a button still shows its count but is not listened to.
    if (diamondView && diamondView->button)
        diamondView->AsEventObservable().Subscribe([this](const Rx::Unit&) { OnClickDiamond(); }).AddTo(this);
    if (settingView)
        settingView->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) { OnClickSetting(); })
            .AddTo(this);
}

void UserStatusPanelPresenter::Show(const UserState& _user) {
    if (coinView) coinView->UpdateView(_user.Credit());
    if (heartView) {
        heartView->UpdateView(_user.Heart());
        heartView->targetTimeStamp = _user.NextHeartTimeStamp();
    }
    if (diamondView) diamondView->UpdateView(_user.Diamond());
}

void UserStatusPanelPresenter::OnClickHeart() {
    auto* user = GlobalModel::UserState();
    // With 1 heart the tap does nothing; with 0 it opens the popup.
    if (!user || user->Heart() > 0) return;
    OpenPopup(MiniPopupType::HEART);
}

void UserStatusPanelPresenter::OnClickDiamond() {
    OpenPopup(MiniPopupType::DIAMOND);
}

void UserStatusPanelPresenter::OnClickSetting() {
    OpenPopup(MiniPopupType::SETTING);
}

}  // namespace App
