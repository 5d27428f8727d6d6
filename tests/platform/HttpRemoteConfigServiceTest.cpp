/*
 * Checks how a remote configuration service turns HTTP answers into fetch results, without using a
 * network. A scripted client records each requested address and posts its prepared answer to the
 * dispatcher, so the answer reaches the service only when the frame loop steps. Between Fetch and
 * that step a test can see the pending state, start a second fetch or destroy the service. Time
 * comes from a settable clock, which lets the throttling tests move past the waiting period at
 * once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/HttpRemoteConfigService.h"

namespace {

using Platform::FetchFailureReason;
using Platform::HttpResponse;
using Platform::LastFetchStatus;

// Answers each GET with the next scripted response, through the dispatcher as the real client does.
class ScriptedHttpClient : public Platform::HttpClient {
public:
    explicit ScriptedHttpClient(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}
    // The address is recorded at once, while the answer waits for a frame. With the script used
    // up, the caller gets status 0 and an error text, so an unexpected extra request ends as a
    // failure, not as a wait without end. The lambda holds its own copies of the answer and the
    // callback, as both locals are gone by the time it runs.
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override {
        urls.push_back(url);
        HttpResponse response = answers.empty() ? HttpResponse{0, "", "no answer scripted"} : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        dispatcher.Post([response, onCompleted] { onCompleted(response); });
    }
    std::vector<HttpResponse> answers;
    std::vector<std::string> urls;

private:
    Engine::Dispatcher& dispatcher;
};

class HttpRemoteConfigServiceTest : public ::testing::Test {
protected:
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it.
    void FetchAndWait() {
        bool done = false;
        service.Fetch(0, [&] { done = true; });
        for (int i = 0; i < 5 && !done; ++i) loop.Step();
        ASSERT_TRUE(done);
    }

    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<ScriptedHttpClient> http = std::make_shared<ScriptedHttpClient>(scene.dispatcher());
    Platform::HttpRemoteConfigService service{"http://config.test/values.json", http, scene.dispatcher()};
    int64_t now = 2'000'000;
};

TEST_F(HttpRemoteConfigServiceTest, AnswersBecomeFetchOutcomes) {
    // A success is expected to carry INVALID as its reason, since there is no failure to name. An
    // empty logged text means that the log is not checked for that case.
    struct Case {
        const char* name;
        HttpResponse response;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* logged;
    } cases[] = {
        {"success", {200, R"({"REWARD_COIN_AMOUNT":100})", ""}, LastFetchStatus::SUCCESS, FetchFailureReason::INVALID, ""},
        {"too many requests", {429, "", ""}, LastFetchStatus::FAILURE, FetchFailureReason::THROTTLED, ""},
        {"unavailable", {503, "", ""}, LastFetchStatus::FAILURE, FetchFailureReason::THROTTLED, ""},
        {"no answer", {0, "", "Connection"}, LastFetchStatus::FAILURE, FetchFailureReason::ERROR, "Connection"},
        {"not found", {404, "", ""}, LastFetchStatus::FAILURE, FetchFailureReason::ERROR, "status 404"},
        {"not an object", {200, "[1]", ""}, LastFetchStatus::FAILURE, FetchFailureReason::ERROR, "expected a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, client and service; with a shared service, the throttling
        // left by the 429 case would keep the 503 case from sending its request.
        Engine::Scene fresh;
        Engine::FrameLoop freshLoop(fresh);
        auto client = std::make_shared<ScriptedHttpClient>(fresh.dispatcher());
        Platform::HttpRemoteConfigService s("http://config.test/values.json", client, fresh.dispatcher());
        s.SetClock([&] { return now; });
        client->answers = {c.response};
        Engine::LogCapture log;
        bool done = false;
        s.Fetch(0, [&] { done = true; });
        EXPECT_EQ(s.Info().lastFetchStatus, LastFetchStatus::PENDING);
        freshLoop.Step();
        ASSERT_TRUE(done);
        EXPECT_EQ(s.Info().lastFetchStatus, c.status);
        EXPECT_EQ(s.Info().lastFetchFailureReason, c.reason);
        if (c.reason == FetchFailureReason::THROTTLED) {
            // The clock stands at 2,000,000, so the throttling must end at 2,000,060.
            EXPECT_EQ(s.Info().throttledEndTime, now + 60);
        }
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, c.logged));
        }
        EXPECT_EQ(s.Activate(), c.status == LastFetchStatus::SUCCESS);
        EXPECT_EQ(client->urls, std::vector<std::string>{"http://config.test/values.json"});
    }
}

TEST_F(HttpRemoteConfigServiceTest, ThrottledServiceIsNotAskedAgainUntilTheEnd) {
    service.SetClock([&] { return now; });
    http->answers = {{429, "", ""}, {200, R"({"A":"x"})", ""}};
    FetchAndWait();
    // At 2,000,030 the period begun by the 429 answer still has 30 to run: the fetch must
    // complete, but without a second request. The next step of 31 brings the clock to 2,000,061,
    // just past the end, and the scripted 200 answer is finally used.
    now += 30;
    FetchAndWait();
    EXPECT_EQ(http->urls.size(), 1u);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::THROTTLED);
    now += 31;
    FetchAndWait();
    EXPECT_EQ(http->urls.size(), 2u);
    EXPECT_TRUE(service.Activate());
    EXPECT_EQ(service.GetValue("A").StringValue(), "x");
}

TEST_F(HttpRemoteConfigServiceTest, FetchWhileOneIsUnderWayFindsItPending) {
    // Only one answer is scripted. Both completions must run on it, and a second request would
    // show up in the list of addresses.
    http->answers = {{200, R"({"A":"x"})", ""}};
    int completions = 0;
    service.Fetch(0, [&] { ++completions; });
    service.Fetch(0, [&] { ++completions; });
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::PENDING);
    loop.Step();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(http->urls.size(), 1u);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::SUCCESS);
}

TEST_F(HttpRemoteConfigServiceTest, ServiceGoneBeforeTheAnswerIsHarmless) {
    http->answers = {{200, R"({"A":"x"})", ""}};
    bool done = false;
    {
        Platform::HttpRemoteConfigService shortLived("http://config.test/values.json", http, scene.dispatcher());
        shortLived.Fetch(0, [&] { done = true; });
    }
    // The service was destroyed at the closing brace, but its answer is still queued in the
    // dispatcher and arrives now. The caller's completion must run all the same, which is why done
    // is declared outside the block.
    loop.Step();
    EXPECT_TRUE(done);
}

}  // namespace
