#pragma once
// The HTTP client of the server-time request. The address "local" stands for this device: it is answered
// here from the device clock, in the endpoint's own form ({"timestamp": seconds}) and on the same
// schedule (the completion runs at the next drain), so the game takes one code path for both. Any other
// address goes to the network client. A game played against its server may start offline: then a request
// the network cannot carry (no connection, no answer in time) is answered from the device clock too,
// with one log line until the server answers again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Dispatcher.h"
#include "platform/HttpClient.h"

namespace Platform {

class ServerTimeClient : public HttpClient {
public:
    static constexpr const char* LOCAL_ENDPOINT = "local";

    // network: the client of real addresses, looked up at each request (may give null: the request then
    // ends as a network error); now: the device clock in Unix seconds. The dispatcher must outlive this.
    ServerTimeClient(std::function<HttpClient*()> network, std::function<int64_t()> now,
                     Engine::Dispatcher& dispatcher);

    // Whether an unreachable server is answered from the device clock (off: the network error is the answer).
    void SetDeviceClockWhenUnreachable(bool enabled) { deviceClockWhenUnreachable = enabled; }

    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override;

    // The endpoint's answer for a time.
    static std::string TimeStampBody(int64_t timestamp);

private:
    std::function<HttpClient*()> network;
    std::function<int64_t()> now;
    Engine::Dispatcher& dispatcher;
    bool deviceClockWhenUnreachable = false;
    // Shared with the answers under way: whether the device clock stands in now (logged once per outage).
    std::shared_ptr<bool> standingIn = std::make_shared<bool>(false);
};

}  // namespace Platform
