#pragma once
// The remote configuration service: named values fetched from a backend, activated, then read. Fetching
// and the dependency check complete asynchronously; their completions run on the main thread, through
// the scene's dispatcher, the frame after they finish. Reads see the activated set only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/RemoteConfigFetchInfo.h"
#include "platform/RemoteConfigValue.h"

namespace Platform {

enum class DependencyStatus : int32_t {
    AVAILABLE = 0,
    UNAVAILABLE_OTHER = 1,
};

std::string ToString(DependencyStatus status);

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // --- Fetching ---
    // Whether what the service needs (a file, a network) is there.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    // Fetches anew unless the last successful fetch is younger than the expiration (seconds); the
    // outcome is read from Info() once the completion runs.
    virtual void Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) = 0;
    // Makes the last fetched values the ones read; false when there was nothing new to activate.
    virtual bool Activate() = 0;
    virtual RemoteConfigFetchInfo Info() const = 0;

    // --- Values ---
    // The activated value of the key; an empty value when the key is not there.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Platform
