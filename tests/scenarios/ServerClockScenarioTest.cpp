/*
 * Runs the game's server clock against real HTTP servers on the loopback address: one with a good
 * answer, one with garbage, one that is closed at first and one that is very slow. The server
 * works on its own thread, so the tests call Begin on the start-up driver and then step frames
 * with StepUntil until a flag, a stop reason or a request count changes. A garbled answer ends
 * start-up with an error, while a refused connection is tried again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

#include "app/HeadlessGame.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "persistence/GlobalModelPresenter.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

// A clock endpoint on this machine, answering every GET of /time with the given body.
class LocalTimeServer {
public:
    // Port 0 lets the system pick a free one; a given port is used as it is. If binding fails the
    // port becomes -1, which also skips the wait below, as the server would never be running.
    explicit LocalTimeServer(std::string body, int port = 0) : body(std::move(body)) {
        server.Get("/time", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(this->body, "application/json");
        });
        boundPort = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                             : server.bind_to_any_port("127.0.0.1");
        worker = std::thread([this] { server.listen_after_bind(); });
        while (boundPort > 0 && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The server has to stop before the join, or its thread would never return. Without the join,
    // destroying the running thread object would end the whole program.
    ~LocalTimeServer() {
        server.stop();
        worker.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(boundPort) + "/time"; }
    int Port() const { return boundPort; }
    int Requests() const { return requests; }

private:
    std::string body;
    httplib::Server server;
    std::thread worker;
    int boundPort = -1;
    // Counted on the server's threads and read by the test, hence atomic.
    std::atomic<int> requests{0};
};

App::HeadlessGame::Setup ClockSetup(const std::string& endpoint) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = 5;
    setup.options.timeEndpoint = endpoint;
    return setup;
}

// Steps frames while the network answers on its own thread, for up to a few seconds of real time.
bool StepUntil(App::HeadlessGame& game, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, so a condition met by the final step still counts.
    return condition();
}

TEST(ServerClockScenarioTest, TheGameTakesItsTimeFromTheEndpoint) {
    LocalTimeServer server(R"({"timestamp": 1767225600})");
    App::HeadlessGame game(ClockSetup(server.Url()));
    game.startUpDriver()->Begin();
    auto* ready = game.core().appPreSetupState;
    ASSERT_TRUE(StepUntil(game, [&] { return ready->isRemoteConfigReady.Value(); }));
    EXPECT_EQ(game.core().appState->UpdatedServerTime(), 1767225600);
    EXPECT_GE(server.Requests(), 1);
}

// The server does answer, with text that holds no timestamp; asking again is for connections that
// fail.
TEST(ServerClockScenarioTest, AGarbledAnswerEndsTheClockStepWithAnError) {
    LocalTimeServer server("<html>maintenance</html>");
    Engine::LogCapture log;
    App::HeadlessGame game(ClockSetup(server.Url()));
    game.startUpDriver()->Begin();
    ASSERT_TRUE(StepUntil(game, [&] { return !game.startUpDriver()->StopReason().empty(); }));
    EXPECT_FALSE(game.core().appPreSetupState->isGameReady.Value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[GlobalModelPresenter] the server time cannot be read"));
}

TEST(ServerClockScenarioTest, AnUnreachableEndpointIsAskedAgainUntilItAnswers) {
    int port = 0;
    {
        // The probe's port is remembered and the probe destroyed, so connections to that port are
        // refused until the second server takes it.
        LocalTimeServer probe("{}");  // finds a free port, then leaves it closed
        port = probe.Port();
    }
    ASSERT_GT(port, 0);
    App::HeadlessGame game(ClockSetup("http://127.0.0.1:" + std::to_string(port) + "/time"));
    game.startUpDriver()->Begin();
    auto* driver = game.startUpDriver();
    // A count of 3 means at least two retries after the first refusal.
    ASSERT_TRUE(StepUntil(game, [&] { return driver->TimeStampRequestCount() >= 3; }));
    EXPECT_FALSE(game.core().appPreSetupState->isGameReady.Value());
    EXPECT_TRUE(driver->StopReason().empty()) << "a refused connection is retried, not given up";

    LocalTimeServer server(R"({"timestamp": 1767225600})", port);
    // The game keeps asking at the old address, so the new server must have got exactly that port.
    ASSERT_EQ(server.Port(), port);
    ASSERT_TRUE(StepUntil(game, [&] { return game.core().appPreSetupState->isGameReady.Value(); }));
    EXPECT_EQ(game.core().appState->UpdatedServerTime(), 1767225600);
}

// Quitting while the clock endpoint trickles its answer a byte a second: the game closes at once and
// leaves its saves readable.
TEST(ServerClockScenarioTest, QuittingNeverWaitsForASlowServer) {
    std::atomic<bool> asked{false};
    // Tells the handler to break off. Both flags are declared before the server because its
    // handler refers to them.
    std::atomic<bool> stopping{false};
    httplib::Server server;
    server.Get("/time", [&](const httplib::Request&, httplib::Response& response) {
        asked = true;
        response.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
            // Waits about a second in slices of 10 ms, so the stopping flag is noticed quickly.
            // One byte follows each wait, and 60 bytes make the answer last about a minute.
            for (int i = 0; i < 100 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (stopping || offset >= 60) {
                sink.done();
                return true;
            }
            return sink.write(" ", 1);
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread worker([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto folder = std::filesystem::temp_directory_path() /
                        ("dw-quit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears away what an earlier, broken-off run may have left under the same name.
    std::filesystem::remove_all(folder);
    auto setup = ClockSetup("http://127.0.0.1:" + std::to_string(port) + "/time");
    setup.dataDir = folder;
    auto game = std::make_unique<App::HeadlessGame>(std::move(setup));
    game->startUpDriver()->Begin();
    // Waits until the request is in progress, so that the game really quits in the middle of it.
    // This expects and does not assert, since an early return would leave the worker thread
    // unjoined.
    EXPECT_TRUE(StepUntil(*game, [&] { return asked.load(); }));

    const auto start = std::chrono::steady_clock::now();
    // Destroying the game is the quit being timed; it must not wait for the rest of the answer.
    game.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(5)) << "the answer would have taken a minute";

    Engine::Dispatcher dispatcher;
    // The database is a temporary that closes at the end of this statement, before the folder is
    // removed.
    EXPECT_TRUE(Platform::SqliteDocumentDatabase(folder, dispatcher).IsOpen());
    // Set before stop and join, so the handler leaves its loop and the worker can finish.
    stopping = true;
    server.stop();
    worker.join();
    std::filesystem::remove_all(folder);
}

}  // namespace
