#pragma once
// Wraps the game's HTTP client so every request counts as work under way on the dispatcher from the
// moment it is sent until its answer is posted; the headless game waits for it before the next frame.
// The inner client posts its answers to a relay that hands them on to the dispatcher as completions.

#include <functional>
#include <memory>
#include <string>

#include "engine/Dispatcher.h"
#include "platform/HttpClient.h"

namespace Platform {

class TrackedHttpClient : public HttpClient {
public:
    // Builds the inner client on the relay; it must post exactly one answer for every request.
    using InnerFactory = std::function<std::shared_ptr<HttpClient>(Engine::Dispatcher& answers)>;

    TrackedHttpClient(Engine::Dispatcher& dispatcher, const InnerFactory& makeInner);
    TrackedHttpClient(const TrackedHttpClient&) = delete;
    TrackedHttpClient& operator=(const TrackedHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override;

private:
    class Relay : public Engine::Dispatcher {
    public:
        explicit Relay(Engine::Dispatcher& target) : target(target) {}
        void Post(std::function<void()> work) override { target.PostCompletion(std::move(work)); }

    private:
        Engine::Dispatcher& target;
    };

    Engine::Dispatcher& dispatcher;
    // Declared before the inner client, which may still post while it is being destroyed.
    Relay relay;
    std::shared_ptr<HttpClient> inner;
};

}  // namespace Platform
