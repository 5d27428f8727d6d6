/*
 * Checks the start-up step that fetches the remote configuration, activates it, runs the loaders
 * in stage order and hands over. A scripted service plays back chosen dependency states and fetch
 * outcomes and keeps a journal of the calls it gets. A failed check, fetch or loader is logged and
 * the whole step begins again, while a forced update loads everything but withholds the hand-over.
 * Nothing advances without frames, so the tests step the loop and then compare journal, log, flags
 * and counters.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "config/ConfigTestScene.h"
#include "config/MetaSettingModel.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "config/RemoteConfigLoadOrder.h"
#include "config/ScriptedRemoteConfigService.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using App::RemoteConfigFetchStep;
using App::RemoteConfigLoadOrder;
using App::RemoteConfigLoadStage;
using ConfigTest::ScriptedRemoteConfigService;
using Platform::FetchFailureReason;

class RemoteConfigFetchStepTest : public ::testing::Test {
protected:
    // The member initialisers have already run here, so the service exists when it is registered.
    RemoteConfigFetchStepTest() {
        scene.services().Set<Platform::RemoteConfigService>(service);
        auto& stores = scene.CreateObject("Stores");
        ready = &stores.AddComponent<App::AppPreSetupState>();
        app = &stores.AddComponent<App::AppState>();
        step = &scene.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        // The later subsystems' loaders, standing in for the artifact catalogue, messages and purchases.
        for (auto [stage, name] : {std::pair{RemoteConfigLoadStage::PURCHASE_MODULE, "Purchase"},
                                   std::pair{RemoteConfigLoadStage::ARTIFACT_CATALOGUE, "Artifacts"},
                                   std::pair{RemoteConfigLoadStage::IN_APP_MESSAGES, "Messages"}}) {
            // The capture makes its own std::string, since the lambda outlives the loop. It also
            // gives the name a new variable, as a lambda cannot capture a structured binding
            // directly before C++20.
            RemoteConfigLoadOrder::Current().Join(stage, name, [this, n = std::string(name)] { Record(n); });
        }
    }
    // Marks the entry when the shop settings are not loaded yet, so a loader that runs too early
    // shows up as a changed text in the comparison.
    void Record(const std::string& name) {
        loaded.push_back(name + (App::ShopSettingModel::Instance()->settings ? "" : " before the shop settings"));
    }
    // Counts the hand-overs instead of setting a flag, so a second one would be noticed.
    void Run(int frames) {
        step->Run([this] { ++continued; });
        loop.StepFrames(frames);
    }

    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    // Declared after the scene because its initialiser uses the scene's dispatcher.
    std::shared_ptr<ScriptedRemoteConfigService> service =
        std::make_shared<ScriptedRemoteConfigService>(scene.dispatcher());
    App::AppPreSetupState* ready = nullptr;
    App::AppState* app = nullptr;
    RemoteConfigFetchStep* step = nullptr;
    std::vector<std::string> loaded;
    int continued = 0;
};

TEST_F(RemoteConfigFetchStepTest, SuccessfulFetchLoadsEverythingInOrderAndHandsOver) {
    EXPECT_EQ(RemoteConfigLoadOrder::Current().Names(),
              (std::vector<std::string>{"StringTableModel", "MetaSettingModel", "WorldSettingModel", "ShopSettingModel",
                                        "Artifacts", "Messages", "Purchase"}));
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};
    Run(4);
    // Each call appears once, so one attempt was enough and activation followed the fetch.
    EXPECT_EQ(service->journal, (std::vector<std::string>{"CheckDependencies", "Fetch", "Activate"}));
    EXPECT_EQ(service->expirations, std::vector<int64_t>{0});
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_EQ(App::StringTableModel::GetString("HELLO"), "Hello");
    EXPECT_EQ(App::MetaSettingModel::GetHeartRefreshTime(), 1200);
    EXPECT_EQ(App::WorldSettingModel::GetWorldCount(), 2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
    EXPECT_FALSE(app->IsForceUpdatePopupOpened());
    EXPECT_EQ(step->AttemptCount(), 1);
    EXPECT_FALSE(step->IsRunning());
}

TEST_F(RemoteConfigFetchStepTest, FailedAttemptsAreLoggedAndStartedAgainAtOnce) {
    struct Case {
        const char* name;
        Platform::DependencyStatus dependency;
        // The first three rows fail in the fetch and the last one before it.
        ScriptedRemoteConfigService::FetchOutcome outcome;
        std::string logged;
    } cases[] = {
        {"throttled", Platform::DependencyStatus::AVAILABLE,
         ScriptedRemoteConfigService::Failure(FetchFailureReason::THROTTLED, 1'900'000'000),
         "^Fetch throttled until 20\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"},
        {"error", Platform::DependencyStatus::AVAILABLE, ScriptedRemoteConfigService::Failure(FetchFailureReason::ERROR),
         "^Fetch failed for unknown reason$"},
        {"pending", Platform::DependencyStatus::AVAILABLE, ScriptedRemoteConfigService::Pending(),
         "^Latest Fetch call still pending\\.$"},
        {"dependencies missing", Platform::DependencyStatus::UNAVAILABLE_OTHER,
         ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues()),
         "^\\[RemoteConfigFetchStep\\] the remote configuration is not available: UNAVAILABLE_OTHER$"},
    };
    // Every case gets its own scene and step, so the attempt count and the script begin anew.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        auto& stores = fresh.CreateObject("Stores");
        auto& flags = stores.AddComponent<App::AppPreSetupState>();
        stores.AddComponent<App::AppState>();
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        Engine::FrameLoop freshLoop(fresh);
        // The first entries serve the first attempt and the second ones the retry. When the
        // dependencies are missing, the first attempt never fetches, so the retry uses up
        // c.outcome; that is why this row carries a success there.
        scripted->dependencies = {c.dependency, Platform::DependencyStatus::AVAILABLE};
        scripted->fetches = {c.outcome, ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};

        Engine::LogCapture log;
        int handedOver = 0;
        freshStep.Run([&] { ++handedOver; });
        // Eight frames leave room for the failed attempt and the complete one after it.
        freshLoop.StepFrames(8);
        const auto errors = log.Texts(Engine::LogLevel::ERROR);
        // Exactly one error means that the retry logged none. The test must stop here otherwise,
        // as the next line reads the first entry.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(std::regex_match(errors[0], std::regex(c.logged))) << errors[0];
        EXPECT_EQ(freshStep.AttemptCount(), 2);
        EXPECT_EQ(scripted->Count("CheckDependencies"), 2);
        EXPECT_EQ(handedOver, 1);
        EXPECT_TRUE(flags.isRemoteConfigReady.Value());
    }
}

TEST_F(RemoteConfigFetchStepTest, MalformedSettingsStartTheWholeStepAgain) {
    // The first fetch succeeds but delivers a shop text that breaks off, so the failure comes from
    // a loader and not from the service.
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("SHOP_SETTINGS", "{\"SHOP")),
                        ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};
    int stringTableLoads = 0;
    // Joins a stage that comes before the shop settings, so it runs in the failed attempt as well
    // as in the repeated one.
    RemoteConfigLoadOrder::Current().Join(RemoteConfigLoadStage::STRING_TABLE, "Counter", [&] { ++stringTableLoads; });
    Engine::LogCapture log;
    // Three frames end after the failed loading and before the second attempt is through, which
    // lets the test look at the state in between.
    Run(3);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(loaded.empty()) << "nothing after the failed loader ran";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR,
                             "[RemoteConfigFetchStep] loading ShopSettingModel failed, starting again: SHOP_SETTINGS: "
                             "not valid JSON"));
    loop.StepFrames(3);
    EXPECT_EQ(service->journal, (std::vector<std::string>{"CheckDependencies", "Fetch", "Activate", "CheckDependencies",
                                                          "Fetch", "Activate"}));
    // The earlier loaders ran twice: the step begins again from the dependency check and does not
    // resume at the loader that failed.
    EXPECT_EQ(stringTableLoads, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
}

// The flag is acted on after loading, so all loaders have run and the configuration counts as
// ready. Only the callback is held back, and the step does not try again.
TEST_F(RemoteConfigFetchStepTest, ForcedUpdateLoadsEverythingButStopsStartUp) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("IS_NEED_UPDATE", true))};
    Run(4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
    EXPECT_TRUE(app->IsForceUpdatePopupOpened());
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(step->IsRunning());
}

// Without the flag the step logs an error and goes on as if no update were needed. The
// configuration is not fetched again for it.
TEST_F(RemoteConfigFetchStepTest, MissingUpdateFlagIsLoggedAndStartUpGoesOn) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("IS_NEED_UPDATE", nullptr))};
    Engine::LogCapture log;
    Run(4);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "\"IS_NEED_UPDATE\" has no value"));
    EXPECT_EQ(continued, 1);
}

TEST_F(RemoteConfigFetchStepTest, AlwaysFailingServiceCostsAtMostOneAttemptPerFrame) {
    // An inline completion arrives inside the call that asked for it. Starting the next attempt
    // right there would nest without end when every fetch fails, so a retry has to wait for a
    // frame in both modes.
    for (bool inlineCompletions : {false, true}) {
        SCOPED_TRACE(inlineCompletions ? "inline completions" : "dispatched completions");
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        scripted->inlineCompletions = inlineCompletions;
        // The single scripted failure has to serve every attempt.
        scripted->fetches = {ScriptedRemoteConfigService::Failure(FetchFailureReason::ERROR)};
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        // No state components are created here, as no attempt gets past the fetch.
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        Engine::FrameLoop freshLoop(fresh);
        Engine::LogCapture log;
        freshStep.Run([] { ADD_FAILURE() << "handed over without a successful fetch"; });
        freshLoop.StepFrames(600);
        EXPECT_TRUE(freshStep.IsRunning());
        EXPECT_GT(freshStep.AttemptCount(), 200);
        // At most one attempt from Run itself and one for each of the 600 frames makes 601. The
        // lower bound shows that the step keeps trying, with more than one attempt per three
        // frames.
        EXPECT_LE(freshStep.AttemptCount(), 601);
        EXPECT_EQ(scripted->Count("Activate"), 0);
    }
}

TEST_F(RemoteConfigFetchStepTest, StartingNeedsAServiceAndHappensOnce) {
    service->fetches = {ScriptedRemoteConfigService::Pending()};
    step->Run([] {});
    Engine::LogCapture log;
    // The second call is refused with a warning while the first run goes on. The low attempt count
    // checked below shows that no second chain of attempts was started.
    step->Run([] {});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "already running"));
    loop.StepFrames(4);
    EXPECT_LE(step->AttemptCount(), 3);

    // A scene without the service makes Run throw at once. Retrying is kept for failures that a
    // later attempt can get past.
    Engine::Scene bare;
    auto& lonely = bare.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
    EXPECT_THROW(lonely.Run([] {}), std::logic_error);
}

}  // namespace
