#pragma once
// The remote configuration of a fresh machine: the values of a JSON file (one object, key -> value,
// content/remote_config.json by default), read anew at each fetch. The dependency check fails while
// the file is missing; a file that is not a JSON object fails the fetch with reason ERROR.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteConfigValueStore.h"

namespace Platform {

class EmbeddedRemoteConfigService : public RemoteConfigService {
public:
    EmbeddedRemoteConfigService(std::filesystem::path file, Engine::Dispatcher& dispatcher);
    // Over values given in memory instead of a file (an object, key -> value); with `activated` they are
    // readable at once, as after a fetch and an activation.
    EmbeddedRemoteConfigService(const nlohmann::json& values, Engine::Dispatcher& dispatcher, bool activated = true);

    // --- Fetching ---
    void CheckDependencies(std::function<void(DependencyStatus)> onChecked) override;
    void Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) override;
    bool Activate() override;
    RemoteConfigFetchInfo Info() const override;

    // --- Values ---
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // The clock (Unix seconds) that dates fetches for the cache expiration.
    void SetClock(std::function<int64_t()> now);

private:
    using ValueSet = RemoteConfigValueStore::ValueSet;
    struct State : RemoteConfigValueStore {};
    // Reads the source; nothing, with the reason, when it cannot be read.
    std::optional<ValueSet> ReadSource(std::string& error) const;

    std::optional<std::filesystem::path> file;
    nlohmann::json inlineValues;
    Engine::Dispatcher& dispatcher;
    std::function<int64_t()> clock;
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace Platform
