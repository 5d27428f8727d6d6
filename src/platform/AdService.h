#pragma once
// The rewarded-video advertising service: whether an advert is ready, showing one, and how it ended
// (watched to the end, or skipped). Injected through the scene's services; AdsManager is its only user.

#include <functional>

namespace Platform {

class AdService {
public:
    // true: watched to the end, the player earns the reward; false: skipped.
    using RewardedListener = std::function<void(bool completed)>;

    virtual ~AdService() = default;

    // --- Adverts ---
    virtual bool IsRewardedReady() = 0;
    // Shows the ready advert; does nothing when none is ready.
    virtual void ShowRewarded() = 0;

    // --- Outcome ---
    // The one listener of outcomes; an empty function stops listening.
    virtual void SetRewardedListener(RewardedListener listener) = 0;
};

}  // namespace Platform
