#pragma once
// The configuration the game falls back on when the one fetched at start-up cannot be loaded: the last
// configuration that loaded on this device, else the bundled one.

#include <map>
#include <memory>
#include <string>

#include "platform/RemoteConfigValue.h"

namespace Engine {
class Dispatcher;
}

namespace Platform {

class RemoteConfigService;

class RemoteConfigFallback {
public:
    using ValueSet = std::map<std::string, RemoteConfigValue>;

    virtual ~RemoteConfigFallback() = default;

    // Keeps the values of a configuration that loaded, for a later start whose configuration does not.
    virtual void Keep(const ValueSet& loaded) = 0;
    // A service over the configuration to fall back on, fetched and activated like any other; null when
    // there is none.
    virtual std::shared_ptr<RemoteConfigService> Open(Engine::Dispatcher& dispatcher) const = 0;
    // What the fallback is, for the log ("the last configuration that loaded", "the bundled configuration").
    virtual std::string Describe() const = 0;
};

}  // namespace Platform
