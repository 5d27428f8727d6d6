/*
 * Drives the start-up step that fetches the remote configuration, activates it, runs the loaders
 * in order and then lets start-up go on. A scripted service supplies the outcome of each fetch and
 * keeps a journal of calls, and the frame loop moves the step forward, so retries and delays take
 * simulated time. A failed fetch or a failed loader starts a new attempt from the beginning. The
 * later tests add a fallback of files on disk and check when the step turns to it and when a
 * fetched configuration is kept there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "platform/FileRemoteConfigFallback.h"

#include <unistd.h>

namespace {

using App::RemoteConfigFetchStep;
using App::RemoteConfigLoadOrder;
using App::RemoteConfigLoadStage;
using ConfigTest::ScriptedRemoteConfigService;
using Platform::FetchFailureReason;

// Holds one scene with a scripted service, the two state stores and the step. Tests that go
// through several cases build a fresh scene per case instead, so that attempt counts and flags
// start from zero.
class RemoteConfigFetchStepTest : public ::testing::Test {
protected:
    RemoteConfigFetchStepTest() {
        // The service is placed before the step runs, since Run throws when the scene has none.
        scene.services().Set<Platform::RemoteConfigService>(service);
        auto& stores = scene.CreateObject("Stores");
        ready = &stores.AddComponent<App::AppPreSetupState>();
        app = &stores.AddComponent<App::AppState>();
        step = &scene.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        // The later subsystems' loaders, standing in for the artifact catalogue, messages and purchases.
        for (auto [stage, name] : {std::pair{RemoteConfigLoadStage::PURCHASE_MODULE, "Purchase"},
                                   std::pair{RemoteConfigLoadStage::ARTIFACT_CATALOGUE, "Artifacts"},
                                   std::pair{RemoteConfigLoadStage::IN_APP_MESSAGES, "Messages"}}) {
            // The three join in another order than they must run: Purchase joins first but loads
            // last, so the order has to come from the stage. The name is copied into the callback
            // because the loop variable is gone by the time a loader runs.
            RemoteConfigLoadOrder::Current().Join(stage, name, [this, n = std::string(name)] { Record(n); });
        }
    }
    // Marks a name if the shop settings are not loaded yet. A test that expects the plain names
    // thereby also checks that these loaders come after the shop's.
    void Record(const std::string& name) {
        loaded.push_back(name + (App::ShopSettingModel::Instance()->settings ? "" : " before the shop settings"));
    }
    // Counts the hand-overs instead of setting a flag, so a second one would be noticed.
    void Run(int frames) {
        step->Run([this] { ++continued; });
        loop.StepFrames(frames);
    }

    // The loop and the service are built from the scene, so it has to stay first among these
    // members.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<ScriptedRemoteConfigService> service =
        std::make_shared<ScriptedRemoteConfigService>(scene.dispatcher());
    App::AppPreSetupState* ready = nullptr;
    App::AppState* app = nullptr;
    RemoteConfigFetchStep* step = nullptr;
    std::vector<std::string> loaded;
    int continued = 0;
};

// The first check lists the complete order before anything has run. The second part shows one
// attempt following it, with a single fetch between the dependency check and the activation.
TEST_F(RemoteConfigFetchStepTest, SuccessfulFetchLoadsEverythingInOrderAndHandsOver) {
    EXPECT_EQ(RemoteConfigLoadOrder::Current().Names(),
              (std::vector<std::string>{"StringTableModel", "MetaSettingModel", "WorldSettingModel", "RemoteListCheck",
                                        "ShopSettingModel",
                                        "Artifacts", "Messages", "Purchase"}));
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};
    Run(4);
    EXPECT_EQ(service->journal, (std::vector<std::string>{"CheckDependencies", "Fetch", "Activate"}));
    // One fetch, asked for with an expiration of 0.
    EXPECT_EQ(service->expirations, std::vector<int64_t>{0});
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_EQ(App::StringTableModel::GetString("HELLO"), "Hello");
    EXPECT_EQ(App::MetaSettingModel::GetHeartRefreshTime(), 1200);
    EXPECT_EQ(App::WorldSettingModel::GetWorldCount(), 2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
    // The flag in the small values asks for no update, so the popup stays closed and the
    // continuation runs.
    EXPECT_FALSE(app->IsForceUpdatePopupOpened());
    EXPECT_EQ(step->AttemptCount(), 1);
    EXPECT_FALSE(step->IsRunning());
}

// A first failure of any of these four kinds costs one error line and one attempt, and the second
// attempt then succeeds. Patterns are used because the throttled line holds a time, of which only
// the form is fixed.
TEST_F(RemoteConfigFetchStepTest, FailedAttemptsAreLoggedAndStartedAgainAtOnce) {
    struct Case {
        const char* name;
        Platform::DependencyStatus dependency;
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
        // The first dependency status belongs to the first attempt and the second to the retry.
        // When the dependencies are missing, the fetch is not reached, so the retry uses the first
        // scripted outcome, which is a success as well.
        scripted->dependencies = {c.dependency, Platform::DependencyStatus::AVAILABLE};
        scripted->fetches = {c.outcome, ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};

        Engine::LogCapture log;
        int handedOver = 0;
        freshStep.Run([&] { ++handedOver; });
        // Eight frames are far less than half a second, so both attempts fit only because the
        // first retry has no delay.
        freshLoop.StepFrames(8);
        const auto errors = log.Texts(Engine::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(std::regex_match(errors[0], std::regex(c.logged))) << errors[0];
        EXPECT_EQ(freshStep.AttemptCount(), 2);
        EXPECT_EQ(scripted->Count("CheckDependencies"), 2);
        EXPECT_EQ(handedOver, 1);
        EXPECT_TRUE(flags.isRemoteConfigReady.Value());
    }
}

// The fetch itself works here and a loader fails on cut-off JSON. The step cannot go on from the
// failed loader, because a new fetch may bring other values for the earlier ones too.
TEST_F(RemoteConfigFetchStepTest, MalformedSettingsStartTheWholeStepAgain) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("SHOP_SETTINGS", "{\"SHOP")),
                        ScriptedRemoteConfigService::Success(ConfigTest::SmallRemoteValues())};
    int stringTableLoads = 0;
    // Counts runs of the first stage. It ends at 2, which shows that the loaders that had already
    // succeeded are run again.
    RemoteConfigLoadOrder::Current().Join(RemoteConfigLoadStage::STRING_TABLE, "Counter", [&] { ++stringTableLoads; });
    Engine::LogCapture log;
    Run(3);
    // After three frames the first attempt has failed and nothing has been handed over. The
    // loaders behind the shop settings have not run, so they never see half-loaded settings.
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(loaded.empty()) << "nothing after the failed loader ran";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR,
                             "[RemoteConfigFetchStep] loading ShopSettingModel failed, starting again: SHOP_SETTINGS: "
                             "not valid JSON"));
    loop.StepFrames(3);
    // The journal holds the full sequence twice: the retry fetches and activates anew instead of
    // loading the old values again.
    EXPECT_EQ(service->journal, (std::vector<std::string>{"CheckDependencies", "Fetch", "Activate", "CheckDependencies",
                                                          "Fetch", "Activate"}));
    EXPECT_EQ(stringTableLoads, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
}

// The configuration counts as ready and the loaders run as usual, but the popup opens and the
// continuation is not called. The step is still finished, so it does not go round again.
TEST_F(RemoteConfigFetchStepTest, ForcedUpdateLoadsEverythingButStopsStartUp) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("IS_NEED_UPDATE", true))};
    Run(4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Artifacts", "Messages", "Purchase"}));
    EXPECT_TRUE(ready->isRemoteConfigReady.Value());
    EXPECT_TRUE(app->IsForceUpdatePopupOpened());
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(step->IsRunning());
}

// A missing flag is treated as no update needed. Blocking here would lock players out over one
// absent value.
TEST_F(RemoteConfigFetchStepTest, MissingUpdateFlagIsLoggedAndStartUpGoesOn) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("IS_NEED_UPDATE", nullptr))};
    Engine::LogCapture log;
    Run(4);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "\"IS_NEED_UPDATE\" has no value"));
    EXPECT_EQ(continued, 1);
}

// Checks the delay first as plain numbers, then in a running scene where the service never
// succeeds.
TEST_F(RemoteConfigFetchStepTest, AlwaysFailingServiceIsAskedAgainAfterAGrowingDelay) {
    struct Delay {
        int32_t failures;
        double seconds;
    } delays[] = {{0, 0}, {1, 0}, {2, 0.5}, {3, 1}, {4, 2}, {7, 16}, {8, 30}, {1000, 30}};
    // The first two entries wait nothing. From 2 failures on the delay starts at 0.5 and doubles,
    // giving 1, 2, 4, 8 and 16 for 3 to 7. The next would be 32 and is held at 30, and 1000 shows
    // that the doubling does not overflow for a long outage.
    for (const auto& d : delays) EXPECT_EQ(RemoteConfigFetchStep::RetryDelaySeconds(d.failures), d.seconds) << d.failures;

    for (bool inlineCompletions : {false, true}) {
        SCOPED_TRACE(inlineCompletions ? "inline completions" : "dispatched completions");
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        // With inline completions the outcome arrives inside the fetch call itself. A step that
        // retried directly from there would call itself ever deeper, so the attempts have to come
        // out the same in both modes.
        scripted->inlineCompletions = inlineCompletions;
        scripted->fetches = {ScriptedRemoteConfigService::Failure(FetchFailureReason::ERROR)};
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        Engine::FrameLoop freshLoop(fresh);
        Engine::LogCapture log;
        freshStep.Run([] { ADD_FAILURE() << "handed over without a successful fetch"; });
        // Ten seconds: attempts at once, then after 0.5, 1, 2 and 4 seconds (7.5 s in all), the next at 15.5 s.
        freshLoop.StepFrames(600);
        // The step never gives up on its own. It is still running and waiting for the seventh
        // attempt when the ten seconds end.
        EXPECT_TRUE(freshStep.IsRunning());
        EXPECT_EQ(freshStep.AttemptCount(), 6);
        EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), 6u) << "one line per attempt, not per frame";
        EXPECT_EQ(scripted->Count("Activate"), 0);
    }
}

// A fallback over files in a fresh folder: the bundled configuration and, when given, a kept one.
struct FallbackFolder {
    // The process id and the test name keep runs in parallel apart. The name comes from the
    // running test, so a folder can only be made inside one.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("diceworlds_fallback_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    FallbackFolder() {
        // A crashed run may have left files under the same name, and an old kept configuration
        // would change the outcome.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Cases of one test share the same path one after another, so the folder has to be gone before
    // the next case starts.
    ~FallbackFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path Kept() const { return dir / Platform::FileRemoteConfigFallback::DEFAULT_FILE_NAME; }
    std::filesystem::path Bundled() const { return dir / "remote_config.json"; }
    void Write(const std::filesystem::path& file, const nlohmann::json& values) const {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a fallback reads it.
        std::ofstream(file) << values.dump();
    }
    std::shared_ptr<Platform::FileRemoteConfigFallback> Fallback() const {
        return std::make_shared<Platform::FileRemoteConfigFallback>(Kept(), Bundled());
    }
};

// Builds a valid configuration with the given number of worlds. The small values have two, so with
// one world the world count alone tells which configuration the game is running on.
nlohmann::json WorldCountOf(int32_t count) {
    auto values = ConfigTest::SmallRemoteValues();
    // The world settings are JSON text inside a JSON value. They have to be parsed, changed and
    // written back as text, or the loader would not get the string it reads.
    auto world = nlohmann::json::parse(values["WORLD_SETTINGS"].get<std::string>());
    world["WORLD_MAX_COUNT"] = count;
    // The per-world lists must be as long as the count, so they are filled by repeating one entry.
    // For a count of 1 each holds one name.
    world["WORLD_NAME_KEY_LIST"] = nlohmann::json(std::vector<std::string>(count, "WORLD_NAME_A"));
    world["WORLD_BATTLEFIELD_KEY_LIST"] = nlohmann::json(std::vector<std::string>(count, "FIELD_A"));
    world["WORLD_VILLAIN_KEY_LIST"] = nlohmann::json(std::vector<std::string>(count, "VILLAIN_A"));
    // The longer records are copies of world 0's own. The new list is built from that entry before
    // it replaces the old one.
    for (const char* key : {"WORLD_LEVEL_RESTRICTION", "WORLD_PRECONDITION_LIST", "WORLD_VILLAIN_STATUS_LIST"})
        world[key] = nlohmann::json(std::vector<nlohmann::json>(count, world[key][0]));
    values["WORLD_SETTINGS"] = world.dump();
    return values;
}

// The server answers, but with values that fail to load each time. After a fixed number of
// failures the step changes over to the kept configuration if there is one, and otherwise to the
// bundled one.
TEST_F(RemoteConfigFetchStepTest, ValuesThatKeepFailingToLoadGiveWayToTheFallback) {
    struct Case {
        const char* name;
        bool kept;                // a configuration that loaded before is kept
        int32_t worlds;           // the world count the game then runs with
        const char* fallingBack;  // what the log names
    } cases[] = {
        {"bundled", false, 2, "the bundled configuration"},
        {"last that loaded", true, 1, "the last configuration that loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FallbackFolder folder;
        folder.Write(folder.Bundled(), ConfigTest::SmallRemoteValues());
        // The kept file has one world and the bundled one two, so the expected count shows which
        // of them was taken.
        if (c.kept) folder.Write(folder.Kept(), WorldCountOf(1));
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        scripted->fetches = {
            ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("WORLD_SETTINGS", "{\"WORLD_MAX_COUNT\":"))};
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        fresh.services().Set<Platform::RemoteConfigFallback>(folder.Fallback());
        auto& stores = fresh.CreateObject("Stores");
        auto& flags = stores.AddComponent<App::AppPreSetupState>();
        stores.AddComponent<App::AppState>();
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        Engine::FrameLoop freshLoop(fresh);
        Engine::LogCapture log;
        int handedOver = 0;
        freshStep.Run([&] { ++handedOver; });

        // Two frames are enough for the first failure but not for the fallback, so the retry
        // notice can be seen in between.
        freshLoop.StepFrames(2);
        EXPECT_EQ(freshStep.Notice(), RemoteConfigFetchStep::TEXT_RETRYING) << "the player hears of the first failure";
        // Three seconds cover the growing delays between the failed loads and leave time for the
        // fallback to load.
        freshLoop.RunFor(3);
        // Activations are counted because only fetched values are activated. The fallback's own
        // load adds none.
        EXPECT_EQ(scripted->Count("Activate"), RemoteConfigFetchStep::kLoadFailuresBeforeFallback)
            << "the fetched values are loaded a few times, not forever";
        EXPECT_EQ(handedOver, 1);
        EXPECT_TRUE(flags.isRemoteConfigReady.Value());
        EXPECT_TRUE(freshStep.UsesFallback());
        EXPECT_EQ(freshStep.Notice(), RemoteConfigFetchStep::TEXT_FALLBACK);
        EXPECT_EQ(App::WorldSettingModel::GetWorldCount(), c.worlds);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, std::string("falling back on ") + c.fallingBack));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "WORLD_SETTINGS: not valid JSON"));
        // Without a kept file none may appear, because writing the fallback back would make
        // bundled values look like a configuration that came from the server.
        EXPECT_EQ(std::filesystem::exists(folder.Kept()), c.kept) << "a fallback is not kept again";
    }
}

// Against the game's own server, a start while it is away does not wait for it: the first failed fetch
// takes the fallback at once.
TEST_F(RemoteConfigFetchStepTest, AServerThatDoesNotAnswerGivesWayToTheFallbackAtOnce) {
    // Both a plain failure and a throttled answer count as not reachable. The kept configuration
    // is again told from the bundled one by its world count.
    struct Case {
        const char* name;
        bool kept;
        ScriptedRemoteConfigService::FetchOutcome outcome;
        int32_t worlds;
        const char* startsOn;
    } cases[] = {
        {"no answer, bundled", false, ScriptedRemoteConfigService::Failure(FetchFailureReason::ERROR), 2,
         "the bundled configuration"},
        {"no answer, last that loaded", true, ScriptedRemoteConfigService::Failure(FetchFailureReason::ERROR), 1,
         "the last configuration that loaded"},
        {"busy", true, ScriptedRemoteConfigService::Failure(FetchFailureReason::THROTTLED, 1'900'000'000), 1,
         "the last configuration that loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FallbackFolder folder;
        folder.Write(folder.Bundled(), ConfigTest::SmallRemoteValues());
        if (c.kept) folder.Write(folder.Kept(), WorldCountOf(1));
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        scripted->fetches = {c.outcome};
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        fresh.services().Set<Platform::RemoteConfigFallback>(folder.Fallback());
        auto& stores = fresh.CreateObject("Stores");
        auto& flags = stores.AddComponent<App::AppPreSetupState>();
        stores.AddComponent<App::AppState>();
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        // This switch is what sets the test apart from the retries above: with it on, one failed
        // fetch is enough, where the step otherwise keeps asking with growing delays.
        freshStep.fallBackWhenUnreachable = true;
        Engine::FrameLoop freshLoop(fresh);
        Engine::LogCapture log;
        int handedOver = 0;
        freshStep.Run([&] { ++handedOver; });
        // Eight frames are too short for any delay, so a hand-over within them proves that the
        // step did not wait.
        freshLoop.StepFrames(8);

        EXPECT_EQ(handedOver, 1);
        EXPECT_TRUE(flags.isRemoteConfigReady.Value());
        EXPECT_EQ(freshStep.AttemptCount(), 2) << "one fetch of the server, then the fallback";
        EXPECT_EQ(scripted->Count("Fetch"), 1);
        EXPECT_TRUE(freshStep.UsesFallback());
        EXPECT_EQ(App::WorldSettingModel::GetWorldCount(), c.worlds);
        // A warning and not an error, since starting offline is an expected way to begin.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, std::string("the game starts offline on ") + c.startsOn));
        EXPECT_EQ(std::filesystem::exists(folder.Kept()), c.kept) << "a fallback is not kept again";
    }
}

// Here the scene has no fallback service. The step reports that it has nothing to fall back on and
// keeps trying, because the game cannot start without settings.
TEST_F(RemoteConfigFetchStepTest, WithoutAFallbackTheStepGoesOnTryingAndSaysSo) {
    service->fetches = {ScriptedRemoteConfigService::Success(ConfigTest::Fixture::With("META_SETTINGS", "[1,"))};
    Engine::LogCapture log;
    Run(2);
    loop.RunFor(5);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(step->UsesFallback());
    EXPECT_EQ(step->Notice(), RemoteConfigFetchStep::TEXT_RETRYING);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "there is no other to fall back on"));
    // Five seconds are some 300 frames. A count below ten shows that failed loads use the growing
    // delay too and do not retry in each frame.
    EXPECT_LT(step->AttemptCount(), 10);
}

// Keeping a copy of the bundled values would gain nothing, as they are at hand anyway. Only a
// configuration that differs from them is written, and only after it has loaded.
TEST_F(RemoteConfigFetchStepTest, AConfigurationThatLoadsIsKeptOnlyWhenItIsNew) {
    struct Case {
        const char* name;
        nlohmann::json fetched;
        bool kept;
    } cases[] = {
        {"same as the bundled one", ConfigTest::SmallRemoteValues(), false},
        {"a new one", WorldCountOf(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FallbackFolder folder;
        folder.Write(folder.Bundled(), ConfigTest::SmallRemoteValues());
        Engine::Scene fresh;
        auto scripted = std::make_shared<ScriptedRemoteConfigService>(fresh.dispatcher());
        scripted->fetches = {ScriptedRemoteConfigService::Success(c.fetched)};
        fresh.services().Set<Platform::RemoteConfigService>(scripted);
        fresh.services().Set<Platform::RemoteConfigFallback>(folder.Fallback());
        auto& stores = fresh.CreateObject("Stores");
        stores.AddComponent<App::AppPreSetupState>();
        stores.AddComponent<App::AppState>();
        auto& freshStep = fresh.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
        Engine::FrameLoop freshLoop(fresh);
        int handedOver = 0;
        freshStep.Run([&] { ++handedOver; });
        freshLoop.StepFrames(4);
        // Keeping follows a successful load, so the file checks below would mean nothing if the
        // step had not finished.
        ASSERT_EQ(handedOver, 1);
        EXPECT_TRUE(freshStep.Notice().empty());
        ASSERT_EQ(std::filesystem::exists(folder.Kept()), c.kept);
        // The first case has no file to read, so it ends here.
        if (!c.kept) continue;
        std::string error;
        std::ifstream in(folder.Kept());
        // Reads the file back with the parser for configuration sets, which shows that the kept
        // form can be loaded again. The error text is filled for the message below.
        const auto kept = Platform::RemoteConfigValue::ParseSet(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(kept->at("WORLD_SETTINGS").StringValue(), c.fetched["WORLD_SETTINGS"].get<std::string>());
        // A false value has to come back as false, so the kept file holds the flags and not just
        // the long settings texts.
        EXPECT_FALSE(kept->at("IS_NEED_UPDATE").BooleanValue());
    }
}

// The pending outcome keeps the step from finishing, so the second Run meets one that is still at
// work. That call is turned away with a warning and does not start a second chain of attempts.
TEST_F(RemoteConfigFetchStepTest, StartingNeedsAServiceAndHappensOnce) {
    service->fetches = {ScriptedRemoteConfigService::Pending()};
    step->Run([] {});
    Engine::LogCapture log;
    step->Run([] {});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "already running"));
    loop.StepFrames(4);
    EXPECT_LE(step->AttemptCount(), 3);

    // A scene without the service is a mistake in the set-up and not an outage, so Run throws at
    // once instead of retrying.
    Engine::Scene bare;
    auto& lonely = bare.CreateObject("Startup").AddComponent<RemoteConfigFetchStep>();
    EXPECT_THROW(lonely.Run([] {}), std::logic_error);
}

}  // namespace
