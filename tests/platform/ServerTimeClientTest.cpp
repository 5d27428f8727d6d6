/*
 * Checks the client that answers time requests either from the device clock or through whichever
 * network client is installed. The clock and the network client are handed in as functions, so a
 * test controls both without a real server. Answers for the local endpoint arrive through the
 * Dispatcher, so a test drains it before looking at them. The last two tests cover the setting
 * that lets the device clock stand in for an unreachable server, and how such an outage is logged.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/ServerTimeClient.h"

namespace {

using Platform::HttpResponse;
using Platform::ServerTimeClient;

// Answers inside Get itself with the prepared reply and records the address, so a test can tell
// whether the network was used at all.
class CannedClient : public Platform::HttpClient {
public:
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override {
        urls.push_back(url);
        onCompleted(reply);
    }
    // A 404 by default: a server did answer, so it counts as a failure of the request but not as a
    // network error.
    HttpResponse reply{404, "not here", ""};
    std::vector<std::string> urls;
};

TEST(ServerTimeClientTest, LocalIsAnsweredFromTheDeviceClockAtTheNextDrain) {
    Engine::Dispatcher dispatcher;
    CannedClient network;
    // Captured by reference below, so moving it later moves the client's clock. The answer must
    // carry 1710072000 from the request, not the 1710072030 the clock shows by the time of the
    // drain.
    int64_t now = 1710072000;
    ServerTimeClient client([&] { return &network; }, [&] { return now; }, dispatcher);

    std::optional<HttpResponse> answer;
    client.Get(ServerTimeClient::LOCAL_ENDPOINT, [&](const HttpResponse& r) { answer = r; });
    now += 30;  // the time of the request counts, as a server's would
    EXPECT_FALSE(answer) << "never inside the request";
    dispatcher.Drain();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess());
    EXPECT_EQ(nlohmann::json::parse(answer->body).at("timestamp"), 1710072000);
    EXPECT_TRUE(network.urls.empty());
}

TEST(ServerTimeClientTest, OtherAddressesGoToTheNetworkClientOfTheMoment) {
    // Without a network client the request must still be answered, as a network error, instead of
    // leaving the caller waiting.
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
        EXPECT_EQ(answer->IsNetworkError(), c.networkError);
        EXPECT_EQ(network.urls.size(), c.hasNetwork ? 1u : 0u);
    }
}

// A game against its own server starts while the server is away: what the network cannot carry is
// answered from the device clock, anything the server did answer is passed on as it came.
TEST(ServerTimeClientTest, AnUnreachableServerIsAnsweredFromTheDeviceClockOnlyWhenAsked) {
    // Status 0 marks a reply the network could not carry. Only that, together with the setting,
    // brings in the device clock: a 503 passes through with its status even when standing in is
    // allowed.
    struct Case {
        const char* name;
        bool deviceClockWhenUnreachable;
        HttpResponse reply;
        int status;        // of the answer given to the game
        bool deviceTime;   // whether its body carries the device clock
    } cases[] = {
        {"refused, standing in", true, {0, "", "connection refused"}, 200, true},
        {"no answer in time, standing in", true, {0, "", "no answer within 5000 ms"}, 200, true},
        {"refused, a bare endpoint", false, {0, "", "connection refused"}, 0, false},
        {"the server answered an error", true, {503, "busy", ""}, 503, false},
        {"the server answered", true, {200, R"({"timestamp": 5})", ""}, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Dispatcher dispatcher;
        CannedClient network;
        network.reply = c.reply;
        ServerTimeClient client([&] { return &network; }, [] { return int64_t{1710072000}; }, dispatcher);
        client.SetDeviceClockWhenUnreachable(c.deviceClockWhenUnreachable);
        std::optional<HttpResponse> answer;
        client.Get("http://127.0.0.1:1/v1/time", [&](const HttpResponse& r) { answer = r; });
        dispatcher.Drain();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        // Compares the whole body with the one the client builds for the fixed clock, so the
        // server's own {"timestamp": 5} counts as not being device time although its status is 200
        // too.
        EXPECT_EQ(answer->body == ServerTimeClient::TimeStampBody(1710072000), c.deviceTime) << answer->body;
    }
}

// The client has to remember between requests whether it is in an outage: failure, failure,
// success, failure gives one warning, still one, the recovery line, then a second warning.
TEST(ServerTimeClientTest, AnOutageIsLoggedOnceAndItsEndToo) {
    Engine::Dispatcher dispatcher;
    CannedClient network;
    ServerTimeClient client([&] { return &network; }, [] { return int64_t{0}; }, dispatcher);
    client.SetDeviceClockWhenUnreachable(true);
    Engine::LogCapture log;
    const auto offlineLines = [&] {
        int n = 0;
        for (const auto& text : log.Texts(Engine::LogLevel::WARNING))
            n += text.find("goes on offline with this computer's clock") != std::string::npos;
        return n;
    };
    // Nothing drains the dispatcher in this test, so the log lines must be written while Get runs.
    const auto ask = [&](HttpResponse reply) {
        network.reply = std::move(reply);
        client.Get("http://127.0.0.1:1/v1/time", [](const HttpResponse&) {});
    };
    ask({0, "", "connection refused"});
    ask({0, "", "connection refused"});
    EXPECT_EQ(offlineLines(), 1);
    ask({200, R"({"timestamp": 5})", ""});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::INFO, "answers again"));
    ask({0, "", "connection refused"});
    EXPECT_EQ(offlineLines(), 2);
}

}  // namespace
