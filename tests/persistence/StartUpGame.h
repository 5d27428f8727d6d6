/*
 * Gives the start-up tests a game whose outside services answer on command, and counters for what
 * happened. StartUpGame hands HeadlessGame a callback that registers the clock, the time client
 * and, without a data folder, the auth service; a test's own configure runs last. Requests for the
 * time then reach ScriptedTimeClient, which posts its answers to the scene's dispatcher, while
 * PanelWatch counts login panel events once the game is built.
 */
#pragma once
// A headless game for start-up tests: a fixed device clock, sign-in and saves in memory (or a given data
// folder), and a server-time endpoint answered by a script instead of the network.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/GlobalEventStream.h"
#include "engine/Dispatcher.h"
#include "persistence/GlobalModelPresenter.h"
#include "platform/AuthService.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "platform/HttpClient.h"
#include "platform/MemoryAuthService.h"
#include "platform/ServerTimeClient.h"

namespace StartUpTest {

constexpr const char* kEndpoint = "http://time.test/now";
// 2024-03-10 12:00:00 UTC.
constexpr int64_t kNoon = 1710072000;

inline Platform::HttpResponse Answer(int64_t timestamp) {
    return {200, Platform::ServerTimeClient::TimeStampBody(timestamp), ""};
}
// Status 0 and an error text stand for a request that got no HTTP answer; Body() is for answers
// that came but may be unreadable.
inline Platform::HttpResponse NetworkError() { return {0, "", "connection refused"}; }
inline Platform::HttpResponse Body(int status, std::string body) { return {status, std::move(body), ""}; }

// Plays its script (the last answer repeats); while holding, requests wait for Release().
class ScriptedTimeClient : public Platform::HttpClient {
public:
    explicit ScriptedTimeClient(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}

    // Must hold at least one answer, because Reply() reads the front without checking.
    std::deque<Platform::HttpResponse> script{Answer(kNoon)};
    bool holding = false;
    std::vector<std::string> urls;

    void Get(const std::string& url, std::function<void(const Platform::HttpResponse&)> onCompleted) override {
        urls.push_back(url);
        if (holding) {
            held.push_back(std::move(onCompleted));
            return;
        }
        Reply(std::move(onCompleted));
    }
    // Answers the oldest held request.
    bool ReleaseOne() {
        if (held.empty()) return false;
        auto next = std::move(held.front());
        held.pop_front();
        Reply(std::move(next));
        return true;
    }
    size_t HeldCount() const { return held.size(); }

private:
    void Reply(std::function<void(const Platform::HttpResponse&)> onCompleted) {
        // Chosen when the reply is sent, so a held request gets the script as it stands on
        // release. With {A, B} the first reply is A and each later one is B.
        auto response = script.front();
        if (script.size() > 1) script.pop_front();
        dispatcher.Post([response, onCompleted = std::move(onCompleted)] { onCompleted(response); });
    }

    Engine::Dispatcher& dispatcher;
    std::deque<std::function<void(const Platform::HttpResponse&)>> held;
};

struct Options {
    bool signedIn = true;
    // When empty, the user lives in memory and signedIn decides whether there is one; with a
    // folder set, signedIn is not read.
    std::filesystem::path dataDir;
    // Runs after the services above are registered, so a test can put its own in their place.
    std::function<void(Engine::Scene&)> configure;
    std::optional<std::string> config;
};

// Counts the login panel's raises on the bus.
struct PanelWatch {
    int shown = 0;
    int hidden = 0;
    Rx::Disposable subscription;
    void Watch() {
        subscription = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe([this](const Mirel_Utils::EventData& e) {
            if (e.eventName != App::GlobalModelPresenter::LOGIN_PANEL_EVENT) return;
            // The pointer form gives null when the value is not a bool, so such an event counts as
            // hidden instead of throwing.
            const auto* value = std::any_cast<bool>(&e.value);
            (value && *value ? shown : hidden)++;
        });
    }
    ~PanelWatch() { subscription.Dispose(); }
};

struct StartUpGame {
    explicit StartUpGame(Options o = {}) : options(std::move(o)) {
        App::HeadlessGame::Setup setup;
        setup.options.timeEndpoint = kEndpoint;
        setup.options.seed = 7;
        setup.options.config = options.config;
        setup.dataDir = options.dataDir;
        // The callback holds this, so the struct has to stay where it was built. clock already
        // exists, as member initialisers run before the constructor body; time is made here
        // because it needs the scene's dispatcher.
        setup.configureServices = [this](Engine::Scene& scene) {
            scene.services().Set<Platform::Clock>(clock);
            time = std::make_shared<ScriptedTimeClient>(scene.dispatcher());
            scene.services().Set<Platform::HttpClient>(time);
            if (options.dataDir.empty()) {
                std::optional<Platform::AuthUser> user;
                if (options.signedIn)
                    user = Platform::AuthUser{.uid = "KeptFromLastRun000000000000A",
                                              .isAnonymous = true,
                                              .providerId = "",
                                              .displayName = "",
                                              .email = "",
                                              .photoUrl = ""};
                scene.services().Set<Platform::AuthService>(
                    std::make_shared<Platform::MemoryAuthService>(scene.dispatcher(), user));
            }
            if (options.configure) options.configure(scene);
        };
        game = std::make_unique<App::HeadlessGame>(std::move(setup));
        game->scene().MakeCurrent();
        panel.Watch();
    }

    App::GlobalModelPresenter& driver() { return *game->startUpDriver(); }
    bool Has(App::LoadingState state) {
        const auto& steps = driver().EnteredSteps();
        return std::find(steps.begin(), steps.end(), state) != steps.end();
    }
    int Count(App::LoadingState state) {
        const auto& steps = driver().EnteredSteps();
        return static_cast<int>(std::count(steps.begin(), steps.end(), state));
    }

    Options options;
    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(kNoon);
    std::shared_ptr<ScriptedTimeClient> time;
    std::unique_ptr<App::HeadlessGame> game;
    // Declared after game, so it is destroyed first and its subscription ends while the game still
    // exists.
    PanelWatch panel;
};

}  // namespace StartUpTest
