/*
 * Answers time requests by one of three routes. The local address gets a 200 answer built from the
 * device clock and posted to the dispatcher; a request without a usable network client is posted
 * an error in the same way; other addresses go to the client that network gives. With
 * deviceClockWhenUnreachable set, a wrapper around the callback replaces a network error with the
 * device time, and the shared standingIn flag limits logging to the moments when that starts or
 * stops.
 */
#include "platform/ServerTimeClient.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace Platform {

ServerTimeClient::ServerTimeClient(std::function<HttpClient*()> network, std::function<int64_t()> now,
                                   Engine::Dispatcher& dispatcher)
    : network(std::move(network)), now(std::move(now)), dispatcher(dispatcher) {}

void ServerTimeClient::Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) {
    if (url == LOCAL_ENDPOINT) {
        HttpResponse response;
        response.status = 200;
        response.body = TimeStampBody(now());
        dispatcher.Post([response, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted(response);
        });
        return;
    }
    auto* client = network ? network() : nullptr;
    // Handing the request to itself would recurse without end, so this object counts as no client.
    if (!client || client == this) {
        HttpResponse response;
        response.error = "no HTTP client for " + url;
        dispatcher.Post([response, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted(response);
        });
        return;
    }
    if (!deviceClockWhenUnreachable) {
        client->Get(url, std::move(onCompleted));
        return;
    }
    // The callback copies the clock and shares the flag instead of capturing this, so it can run
    // after this object is gone.
    client->Get(url, [url, now = now, standingIn = standingIn,
                      onCompleted = std::move(onCompleted)](const HttpResponse& answer) {
        if (!answer.IsNetworkError()) {
            if (*standingIn) Engine::Log::Info("[ServerTimeClient] " + url + " answers again");
            *standingIn = false;
            if (onCompleted) onCompleted(answer);
            return;
        }
        if (!*standingIn)
            Engine::Log::Warning("[ServerTimeClient] the server clock does not answer (" + answer.error +
                                 "); the game goes on offline with this computer's clock");
        *standingIn = true;
        HttpResponse response;
        response.status = 200;
        response.body = TimeStampBody(now());
        if (onCompleted) onCompleted(response);
    });
}

std::string ServerTimeClient::TimeStampBody(int64_t timestamp) {
    return nlohmann::json{{"timestamp", timestamp}}.dump();
}

}  // namespace Platform
