/*
 * Turns the fetch status and failure reason into their enumerator names; a number cast to either
 * type without a matching enumerator, such as 7, comes back as the text "7".
 */
#include "platform/RemoteConfigFetchInfo.h"

namespace Platform {

std::string ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::SUCCESS: return "SUCCESS";
        case LastFetchStatus::FAILURE: return "FAILURE";
        case LastFetchStatus::PENDING: return "PENDING";
    }
    return std::to_string(static_cast<int32_t>(status));
}

std::string ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::INVALID: return "INVALID";
        case FetchFailureReason::THROTTLED: return "THROTTLED";
        case FetchFailureReason::ERROR: return "ERROR";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

}  // namespace Platform
