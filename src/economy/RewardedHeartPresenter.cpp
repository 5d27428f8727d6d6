/*
 * Gives hearts for a watched advert and then closes the current popup. Update mirrors advert
 * readiness onto the button, and a click leads to RequestRewardedHeart, whose single pending
 * subscription calls GrantReward if the advert was earned.
 */
#include "economy/RewardedHeartPresenter.h"

#include <any>

#include "platform/RemoteConfigAccess.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "services/AdsManager.h"

namespace App {

void RewardedHeartPresenter::OnEnable() {
    // Forgetting the last shown value forces the next ApplyReady to write to the button.
    shownReady.reset();
    ApplyReady(AdsManager::IsReady());
    if (!button) return;
    // Refused clicks (no advert ready) do not start the throttle window.
    button->OnClickAsObservable()
        .Where([](const Rx::Unit&) { return AdsManager::IsReady(); })
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { RequestRewardedHeart(); })
        .AddTo(this);
}

void RewardedHeartPresenter::Update() { ApplyReady(AdsManager::IsReady()); }

// After this, a late outcome grants nothing.
void RewardedHeartPresenter::OnDisable() { pending.Dispose(); }

void RewardedHeartPresenter::ApplyReady(bool ready) {
    if (shownReady == ready) return;
    shownReady = ready;
    if (button) button->interactable = ready;
}

bool RewardedHeartPresenter::RequestRewardedHeart() {
    if (!AdsManager::IsReady()) return false;
    pending.Dispose();
    // Listening starts before the advert shows, so an outcome reported at once is not missed.
    pending = AdsManager::AsObservable().Take(1).Subscribe([](const bool& earned) {
        if (earned) GrantReward();
    });
    if (AdsManager::TriggerRewardedAds()) return true;
    // Without an advert the subscription must go, or it would pay hearts for an outcome someone
    // else's advert produces.
    pending.Dispose();
    return false;
}

void RewardedHeartPresenter::GrantReward() {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app) return;
    // The amount is read from remote config at the moment of granting, so a value that changes
    // during the advert counts.
    const auto reward = static_cast<int32_t>(Mirel_Utils::RemoteConfigAccess::GetValue(REWARD_KEY).LongValue());
    user->SetHeart(user->Heart() + reward);
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::NONE);
}

}  // namespace App
