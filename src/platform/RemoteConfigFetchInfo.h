#pragma once
// What the remote configuration service says about its last fetch: done, failed (and why) or still
// under way, and until when the backend refuses new fetches after a throttled one.

#include <cstdint>
#include <string>

namespace Platform {

enum class LastFetchStatus : int32_t {
    SUCCESS = 0,
    FAILURE = 1,
    PENDING = 2,
};

enum class FetchFailureReason : int32_t {
    INVALID = 0,
    THROTTLED = 1,
    ERROR = 2,
};

std::string ToString(LastFetchStatus status);
std::string ToString(FetchFailureReason reason);

struct RemoteConfigFetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::PENDING;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::INVALID;
    // Unix seconds; meaningful after a throttled fetch.
    int64_t throttledEndTime = 0;
    // Unix seconds of the last successful fetch, 0 before any.
    int64_t fetchTime = 0;
};

}  // namespace Platform
