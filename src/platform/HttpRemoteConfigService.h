#pragma once
// The remote configuration served over HTTP: a GET of a URL answered by the same JSON object as the
// embedded file (key -> value). An answer of 429 or 503 is a throttled fetch, refused for a minute from
// then; no answer, another status or a body that is not a JSON object is a failed one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/HttpClient.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteConfigValueStore.h"

namespace Platform {

class HttpRemoteConfigService : public RemoteConfigService {
public:
    HttpRemoteConfigService(std::string url, std::shared_ptr<HttpClient> http, Engine::Dispatcher& dispatcher);

    // --- Fetching ---
    void CheckDependencies(std::function<void(DependencyStatus)> onChecked) override;
    void Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) override;
    bool Activate() override;
    RemoteConfigFetchInfo Info() const override;

    // --- Values ---
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // The clock (Unix seconds) that dates fetches and throttling.
    void SetClock(std::function<int64_t()> now);

    static constexpr int64_t kThrottleSeconds = 60;

private:
    using ValueSet = RemoteConfigValueStore::ValueSet;
    struct State : RemoteConfigValueStore {
        bool inFlight = false;
    };
    static void TakeResponse(State& state, const std::string& url, const HttpResponse& response, int64_t now);

    std::string url;
    std::shared_ptr<HttpClient> http;
    Engine::Dispatcher& dispatcher;
    std::function<int64_t()> clock;
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace Platform
