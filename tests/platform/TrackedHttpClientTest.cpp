#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/TrackedHttpClient.h"

namespace {

using Platform::HttpResponse;

// Answers each request from a thread of its own once the test lets it; "throw" fails on sending.
class HeldClient : public Platform::HttpClient {
public:
    explicit HeldClient(Engine::Dispatcher& answers) : answers(answers) {}
    ~HeldClient() override {
        // The threads spin until released is set, so a test that has sent a request must set it
        // before the client goes, or this join never returns.
        for (auto& thread : threads) thread.join();
    }
    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override {
        if (url == "throw") throw std::runtime_error("no route");
        threads.emplace_back([this, url, onCompleted = std::move(onCompleted)] {
            while (!released) std::this_thread::yield();
            answers.Post([url, onCompleted] { onCompleted({200, "answer to " + url, ""}); });
        });
    }
    std::atomic<bool> released{false};

private:
    Engine::Dispatcher& answers;
    std::vector<std::thread> threads;
};

struct Fixture {
    Engine::Dispatcher dispatcher;
    // Must stay above client. The factory sets this pointer while client is being initialized, and
    // a later initializer would reset it to null.
    HeldClient* inner = nullptr;
    Platform::TrackedHttpClient client{dispatcher, [this](Engine::Dispatcher& answers) {
                                           auto made = std::make_shared<HeldClient>(answers);
                                           inner = made.get();
                                           return made;
                                       }};
};

TEST(TrackedHttpClientTest, ARequestIsWorkUnderWayUntilItsAnswerIsPosted) {
    Fixture f;
    std::vector<std::string> bodies;
    f.client.Get("a", [&](const HttpResponse& r) { bodies.push_back(r.body); });
    f.client.Get("b", {});
    EXPECT_EQ(f.dispatcher.WorkUnderWay(), 2u);
    // Times out for certain, since neither request can finish before the release.
    EXPECT_FALSE(f.dispatcher.WaitForWork(std::chrono::milliseconds(1)));
    f.inner->released = true;
    ASSERT_TRUE(f.dispatcher.WaitForWork(std::chrono::seconds(30)));
    EXPECT_EQ(f.dispatcher.PendingCount(), 2u) << "a request without a completion is counted off too";
    EXPECT_TRUE(bodies.empty()) << "answers run on the drain";
    f.dispatcher.Drain();
    EXPECT_EQ(bodies, std::vector<std::string>{"answer to a"});
}

TEST(TrackedHttpClientTest, ARequestThatCannotBeSentIsNoLongerUnderWay) {
    Fixture f;
    // The count must be taken back when sending throws, or a later WaitForWork would wait for an
    // answer that cannot come.
    EXPECT_THROW(f.client.Get("throw", {}), std::runtime_error);
    EXPECT_EQ(f.dispatcher.WorkUnderWay(), 0u);
}

}  // namespace
