#include "economy/RewardedHeartPresenter.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/RemoteConfigAccess.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/TimeUtils.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/Preferences.h"
#include "engine/Saturating.h"
#include "engine/Scene.h"
#include "services/AdsManager.h"

namespace App {
namespace {

// The local calendar day of the game's clock, as a day number.
int32_t Today() {
    auto* app = GlobalModel::AppState();
    const int64_t now = app ? app->GetCurrentTimeStamp() : 0;
    const auto midnight = Mirel_Utils::TimeUtils::DatePart(
        Mirel_Utils::TimeUtils::UnixTimeStampToDateTime(static_cast<double>(now)));
    return static_cast<int32_t>(midnight.time_since_epoch().count() / 86400);
}

std::optional<int64_t> DailyLimit() {
    const auto value = Mirel_Utils::RemoteConfigAccess::GetValue(RewardedHeartPresenter::DAILY_LIMIT_KEY);
    if (!value.HasValue()) return std::nullopt;
    return std::max<int64_t>(0, value.LongValue());
}

// Advert hearts already granted today.
int64_t GrantedToday() {
    const auto& prefs = Engine::Scene::Current().preferences();
    if (prefs.GetInt(RewardedHeartPresenter::DAY_PREFERENCE_KEY, -1) != Today()) return 0;
    return std::max(0, prefs.GetInt(RewardedHeartPresenter::COUNT_PREFERENCE_KEY, 0));
}

bool CanOffer() { return AdsManager::IsReady() && RewardedHeartPresenter::HeartsLeftToday() > 0; }

}  // namespace

int64_t RewardedHeartPresenter::HeartsLeftToday() {
    const auto limit = DailyLimit();
    if (!limit) return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(0, *limit - GrantedToday());
}

void RewardedHeartPresenter::OnEnable() {
    shownReady.reset();
    lastInputs.reset();
    ApplyReady(CanOffer());
    if (!button) return;
    // Refused clicks (no advert ready, the day's hearts used up) do not start the throttle window.
    button->OnClickAsObservable()
        .Where([](const Rx::Unit&) { return CanOffer(); })
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { RequestRewardedHeart(); })
        .AddTo(this);
}

void RewardedHeartPresenter::Update() {
    // What the offer depends on changes with the advert's readiness, the second of the game's clock (the
    // day, the settings fetched meanwhile) or the day's count in the preferences: asked again only then.
    auto* app = GlobalModel::AppState();
    const Inputs now{AdsManager::IsReady(), app ? app->GetCurrentTimeStamp() : 0,
                     Engine::Scene::Current().preferences().Stamp()};
    if (lastInputs == now) return;
    lastInputs = now;
    ApplyReady(now.adReady && HeartsLeftToday() > 0);
}

// After this, a late outcome grants nothing.
void RewardedHeartPresenter::OnDisable() { pending.Dispose(); }

void RewardedHeartPresenter::ApplyReady(bool ready) {
    if (shownReady == ready) return;
    shownReady = ready;
    if (button) button->interactable = ready;
}

bool RewardedHeartPresenter::RequestRewardedHeart() {
    if (!CanOffer()) return false;
    pending.Dispose();
    // Listening starts before the advert shows, so an outcome reported at once is not missed.
    pending = AdsManager::AsObservable().Take(1).Subscribe([](const bool& earned) {
        if (earned) GrantReward();
    });
    if (AdsManager::TriggerRewardedAds()) return true;
    pending.Dispose();
    return false;
}

void RewardedHeartPresenter::GrantReward() {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app) return;
    // The count is cut to what a heart count can hold before it is added, so no setting can wrap it.
    // No more than what is left of the day's advert hearts.
    const int64_t reward =
        std::clamp<int64_t>(Mirel_Utils::RemoteConfigAccess::GetValue(REWARD_KEY).LongValue(), 0, HeartsLeftToday());
    auto& prefs = Engine::Scene::Current().preferences();
    const int64_t granted = GrantedToday() + reward;
    prefs.SetInt(DAY_PREFERENCE_KEY, Today());
    prefs.SetInt(COUNT_PREFERENCE_KEY, static_cast<int32_t>(std::min<int64_t>(granted, std::numeric_limits<int32_t>::max())));
    const int64_t hearts = Engine::Saturating::Add<int64_t>(user->Heart(), reward);
    user->SetHeart(static_cast<int32_t>(
        std::clamp<int64_t>(hearts, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::NONE);
}

}  // namespace App
