#pragma once
// What every remote configuration service keeps: the last fetch's outcome, the values fetched but not yet
// activated, and the activated values the game reads.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/RemoteConfigFetchInfo.h"
#include "platform/RemoteConfigValue.h"

namespace Platform {

struct RemoteConfigValueStore {
    using ValueSet = std::map<std::string, RemoteConfigValue>;

    RemoteConfigFetchInfo info;
    std::optional<ValueSet> fetched;
    ValueSet active;
    std::string lastError;  // the last failure's cause, logged once rather than at every retry

    // Makes the fetched values the active ones; false when nothing new was fetched.
    bool Activate();
    // The active value of the key; an empty value naming the key when there is none.
    RemoteConfigValue GetValue(const std::string& key) const;
    std::vector<std::string> Keys() const;
};

}  // namespace Platform
