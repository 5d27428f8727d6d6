#pragma once
// The desktop advert: it becomes ready a short while after the service starts or after the previous
// advert ended, shows as an overlay, and ends when the player watches it to the end or skips it. The
// overlay's view calls Watch or Skip; tests do the same. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/AdService.h"

namespace Platform {

enum class SandboxAdState : int32_t {
    LOADING = 0,
    READY = 1,
    SHOWING = 2,
};

std::string ToString(SandboxAdState state);

class SandboxAdService : public AdService {
public:
    static constexpr double DEFAULT_LOAD_SECONDS = 1.0;

    // now: seconds on a steady clock (the monotonic clock when none is given).
    explicit SandboxAdService(double loadSeconds = DEFAULT_LOAD_SECONDS, std::function<double()> now = {});

    // --- AdService ---
    bool IsRewardedReady() override;
    void ShowRewarded() override;
    void SetRewardedListener(RewardedListener listener) override;

    // --- Overlay ---
    SandboxAdState State();
    bool IsShowing() const { return state == SandboxAdState::SHOWING; }
    // When the advert being loaded becomes ready, on the service's clock; infinity when none is loading.
    double ReadyAt() const;
    // The player watched the shown advert to the end; nothing when none is shown.
    void Watch();
    // The player closed the shown advert early; nothing when none is shown.
    void Skip();

private:
    void End(bool completed);

    double loadSeconds;
    std::function<double()> now;
    double loadStarted = 0;
    SandboxAdState state = SandboxAdState::LOADING;
    RewardedListener listener;
};

}  // namespace Platform
