/*
 * Simulates a rewarded advert as a loop of LOADING, READY and SHOWING. No timer drives it: the
 * step from LOADING to READY is taken when State is called, directly or through IsRewardedReady,
 * once the loading time has passed on the clock. ShowRewarded moves a ready advert to SHOWING, and
 * Watch or Skip ends it through End, which starts the next load and tells the listener whether the
 * advert was watched.
 */
#include "platform/SandboxAdService.h"

#include <limits>

#include <chrono>
#include <utility>

namespace Platform {

std::string ToString(SandboxAdState state) {
    switch (state) {
        case SandboxAdState::LOADING: return "LOADING";
        case SandboxAdState::READY: return "READY";
        case SandboxAdState::SHOWING: return "SHOWING";
    }
    return std::to_string(static_cast<int32_t>(state));
}

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double SandboxAdService::ReadyAt() const {
    return state == SandboxAdState::LOADING ? loadStarted + loadSeconds : std::numeric_limits<double>::infinity();
}

SandboxAdService::SandboxAdService(double loadSeconds, std::function<double()> now)
    : loadSeconds(loadSeconds), now(now ? std::move(now) : std::function<double()>(SteadySeconds)) {
    // Uses the member, since the parameter of the same name may have been moved from.
    loadStarted = this->now();
}

SandboxAdState SandboxAdService::State() {
    if (state == SandboxAdState::LOADING && now() - loadStarted >= loadSeconds) state = SandboxAdState::READY;
    return state;
}

bool SandboxAdService::IsRewardedReady() { return State() == SandboxAdState::READY; }

void SandboxAdService::ShowRewarded() {
    if (IsRewardedReady()) state = SandboxAdState::SHOWING;
}

void SandboxAdService::SetRewardedListener(RewardedListener value) { listener = std::move(value); }

void SandboxAdService::Watch() { End(true); }

void SandboxAdService::Skip() { End(false); }

void SandboxAdService::End(bool completed) {
    if (state != SandboxAdState::SHOWING) return;
    state = SandboxAdState::LOADING;
    loadStarted = now();
    // The listener may show the next advert, so the state is settled before it runs.
    if (listener) {
        // A copy is called, because the listener may replace itself through SetRewardedListener
        // while it runs.
        auto call = listener;
        call(completed);
    }
}

}  // namespace Platform
