/*
 * Fetches a set of values over HTTP into a state shared with the request's completion. Fetch
 * decides whether the backend is asked at all, TakeResponse files the answer as success, failure
 * or throttling, and Activate, GetValue and Keys pass straight to the value store. The completion
 * holds the state only weakly, so an answer arriving after the service is gone changes nothing yet
 * still calls the caller back.
 */
#include "platform/HttpRemoteConfigService.h"

#include <chrono>

#include "engine/Log.h"

namespace Platform {
namespace {

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HttpRemoteConfigService::HttpRemoteConfigService(std::string url, std::shared_ptr<HttpClient> http,
                                                 Engine::Dispatcher& dispatcher)
    : url(std::move(url)), http(std::move(http)), dispatcher(dispatcher), clock(SystemNow) {}

void HttpRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> onChecked) {
    const DependencyStatus status = http ? DependencyStatus::AVAILABLE : DependencyStatus::UNAVAILABLE_OTHER;
    if (!http) Engine::Log::Error("[HttpRemoteConfigService] no HTTP client was given");
    dispatcher.Post([onChecked = std::move(onChecked), status] {
        if (onChecked) onChecked(status);
    });
}

void HttpRemoteConfigService::Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) {
    State& s = *state;
    const int64_t now = clock();
    // With a fetch dated 1000 and an expiration of 300, calls up to 1299 are cached and one at
    // 1300 asks again. An expiration or fetchTime of zero rules the cache out.
    const bool cached = cacheExpirationSeconds > 0 && s.info.fetchTime > 0 &&
                        now - s.info.fetchTime < cacheExpirationSeconds;
    const bool throttled = s.info.lastFetchStatus == LastFetchStatus::FAILURE &&
                           s.info.lastFetchFailureReason == FetchFailureReason::THROTTLED &&
                           now < s.info.throttledEndTime;
    if (cached || throttled || s.inFlight || !http) {
        // Nothing is asked of the backend: the outcome already in Info() is the answer. A fetch asked
        // for while one is under way finds it pending.
        if (cached) s.info.lastFetchStatus = LastFetchStatus::SUCCESS;
        // Comes after the cached case on purpose: without a client the outcome is a failure even
        // when the values are still fresh.
        if (!http) {
            s.info.lastFetchStatus = LastFetchStatus::FAILURE;
            s.info.lastFetchFailureReason = FetchFailureReason::ERROR;
        }
        dispatcher.Post([onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
        });
        return;
    }
    s.inFlight = true;
    s.info.lastFetchStatus = LastFetchStatus::PENDING;
    // The completion may outlive the service, so it takes copies of the address and the clock and
    // never touches this.
    std::weak_ptr<State> weak = state;
    auto now_ = clock;
    http->Get(url, [weak, target = url, now_, onCompleted = std::move(onCompleted)](const HttpResponse& response) {
        if (auto alive = weak.lock()) {
            alive->inFlight = false;
            TakeResponse(*alive, target, response, now_());
        }
        if (onCompleted) onCompleted();
    });
}

bool HttpRemoteConfigService::Activate() { return state->Activate(); }

RemoteConfigFetchInfo HttpRemoteConfigService::Info() const { return state->info; }

RemoteConfigValue HttpRemoteConfigService::GetValue(const std::string& key) const { return state->GetValue(key); }

std::vector<std::string> HttpRemoteConfigService::Keys() const { return state->Keys(); }

void HttpRemoteConfigService::SetClock(std::function<int64_t()> now) { clock = std::move(now); }

void HttpRemoteConfigService::TakeResponse(State& s, const std::string& url, const HttpResponse& response,
                                           int64_t now) {
    std::string error;
    // Tested before the general status check, which would file these two as plain errors. An
    // answer taken at 1000 blocks fetches through 1059, and one at 1060 goes out.
    if (response.status == 429 || response.status == 503) {
        s.info.lastFetchStatus = LastFetchStatus::FAILURE;
        s.info.lastFetchFailureReason = FetchFailureReason::THROTTLED;
        s.info.throttledEndTime = now + kThrottleSeconds;
        return;
    }
    if (response.IsNetworkError()) {
        error = response.error;
    } else if (!response.IsSuccess()) {
        error = "answered with status " + std::to_string(response.status);
    } else if (auto set = RemoteConfigValue::ParseSet(response.body, error)) {
        s.fetched = std::move(*set);
        s.info.lastFetchStatus = LastFetchStatus::SUCCESS;
        s.info.lastFetchFailureReason = FetchFailureReason::INVALID;
        s.info.fetchTime = now;
        // Forgetting the last error lets the same one be logged again if it returns after a
        // success.
        s.lastError.clear();
        return;
    }
    s.info.lastFetchStatus = LastFetchStatus::FAILURE;
    s.info.lastFetchFailureReason = FetchFailureReason::ERROR;
    // Start-up retries at once; the cause is worth one line, not one per attempt.
    if (error != s.lastError) Engine::Log::Error("[HttpRemoteConfigService] fetch of " + url + " failed: " + error);
    s.lastError = error;
}

}  // namespace Platform
