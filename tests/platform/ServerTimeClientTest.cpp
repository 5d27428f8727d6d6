/*
 * Checks a time client that answers one local address from the device clock and passes other
 * addresses to a network client. The network client is fetched through a callback that may return
 * null, and CannedClient stands in for it while recording the addresses it was asked for. Local
 * answers are queued on the dispatcher, so the tests drain it before reading them.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "platform/ServerTimeClient.h"

namespace {

using Platform::HttpResponse;
using Platform::ServerTimeClient;

class CannedClient : public Platform::HttpClient {
public:
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override {
        urls.push_back(url);
        // Answers inside the call, with a 404 that can be told apart from a failure made by the
        // time client itself.
        onCompleted({404, "not here", ""});
    }
    std::vector<std::string> urls;
};

TEST(ServerTimeClientTest, LocalIsAnsweredFromTheDeviceClockAtTheNextDrain) {
    Engine::Dispatcher dispatcher;
    CannedClient network;
    int64_t now = 1710072000;
    // The clock is read through a reference to now, so moving now by 30 after the request shows
    // which moment was used: the expected timestamp is the one before the move.
    ServerTimeClient client([&] { return &network; }, [&] { return now; }, dispatcher);

    std::optional<HttpResponse> answer;
    client.Get(ServerTimeClient::LOCAL_ENDPOINT, [&](const HttpResponse& r) { answer = r; });
    now += 30;  // the time of the request counts, as a server's would
    EXPECT_FALSE(answer) << "never inside the request";
    dispatcher.Drain();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess());
    EXPECT_EQ(nlohmann::json::parse(answer->body).at("timestamp"), 1710072000);
    // The local address must not reach the network client, even though one is installed.
    EXPECT_TRUE(network.urls.empty());
}

TEST(ServerTimeClientTest, OtherAddressesGoToTheNetworkClientOfTheMoment) {
    struct Case {
        const char* name;
        bool hasNetwork;
        bool networkError;
    } cases[] = {{"a client is installed", true, false}, {"no client", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Dispatcher dispatcher;
        CannedClient network;
        ServerTimeClient client([&]() -> Platform::HttpClient* { return c.hasNetwork ? &network : nullptr; },
                                [] { return int64_t{0}; }, dispatcher);
        std::optional<HttpResponse> answer;
        client.Get("http://127.0.0.1:1/time", [&](const HttpResponse& r) { answer = r; });
        dispatcher.Drain();
        ASSERT_TRUE(answer);
        // A 404 is still an answer from a server, so it is no network error. Without a client
        // there is no answer at all, and the caller is told so instead of being left waiting.
        EXPECT_EQ(answer->IsNetworkError(), c.networkError);
        EXPECT_EQ(network.urls.size(), c.hasNetwork ? 1u : 0u);
    }
}

}  // namespace
