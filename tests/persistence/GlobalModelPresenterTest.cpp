/*
 * Runs a headless game from the splash page through start-up and checks which steps the driver
 * enters, what the splash, login panel and dialogs show, and how hearts refill. Most tests build a
 * StartUpGame, begin the driver, step frames and read EnteredSteps(), the ready flags and the
 * label texts. Services and configuration go in through Options before the game is built; the time
 * script can still change afterwards, since an answer is picked only when a reply is sent. The
 * refill table skips all this and calls RefillHearts on a bare CoreScene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/MetaSettingModel.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "config/ScriptedRemoteConfigService.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/CoreSceneFixture.h"
#include "core/UserState.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "persistence/SplashButtonPresenter.h"
#include "persistence/StartUpGame.h"
#include "platform/LinkOpener.h"
#include "platform/RemoteConfigService.h"
#include "platform/TempDirectory.h"
#include "services/AnalyticsRecorder.h"

namespace {

using App::GlobalModelPresenter;
using App::LoadingState;
using App::SplashButtonPresenter;
using StartUpTest::StartUpGame;

constexpr const char* kSplashLabel = "SplashPage/LoadingText";

TEST(GlobalModelPresenterTest, KeptUserGoesThroughEveryStepToTheStagesWithoutThePanel) {
    StartUpGame start;
    auto& game = *start.game;
    game.Click("SplashPage/SplashButton");
    EXPECT_EQ(game.core().appState->CurrentPage(), App::PageType::SPLASH) << "nothing is ready yet";
    ASSERT_TRUE(game.StartUp());
    // The whole list is compared, so a skipped, repeated or reordered step fails here too.
    EXPECT_EQ(start.driver().EnteredSteps(),
              (std::vector<LoadingState>{LoadingState::INIT_MOBILE_SERVICES, LoadingState::INIT_PURCHASE,
                                         LoadingState::DOWNLOAD_REMOTE_CONFIG, LoadingState::LOGIN_GAME_SERVICE,
                                         LoadingState::LOAD_SAVE_DATA, LoadingState::FINISH_LOADING}));
    // Runs past the one-second delay after which a signed-out player gets the login panel, so a
    // count of zero means it was not merely late.
    game.RunFor(1.5);
    EXPECT_EQ(start.panel.shown, 0) << "the kept user arrived within the second";
    EXPECT_TRUE(game.core().userState->initialized);
    EXPECT_EQ(game.core().appState->UpdatedServerTime(), StartUpTest::kNoon);
    EXPECT_TRUE(game.Find("SplashPage/TouchToStart")->activeSelf());
    EXPECT_FALSE(game.Find(kSplashLabel)->activeSelf());

    ASSERT_TRUE(game.Click("SplashPage/SplashButton"));
    EXPECT_EQ(game.core().appState->CurrentPage(), App::PageType::STAGE_SELECT);
    EXPECT_TRUE(game.core().appState->IsIAMOpened());
}

// A network error is tried again, while an answer that arrives but cannot be read ends start-up in
// its first step. 9223372036854775807 is the largest signed 64-bit value, so it is read and then
// fails the range check; 18446744073709551615 does not fit and is reported as no whole-second time
// at all.
TEST(GlobalModelPresenterTest, ClockAnswersDecideWhetherStartUpGoesOn) {
    struct Case {
        const char* name;
        std::deque<Platform::HttpResponse> script;
        bool ready;
        // Fragment expected in an ERROR entry. The successful row has one too, since its failed
        // tries are logged before the fourth answer brings the time.
        const char* logged;
    } cases[] = {
        {"three network errors, then the time",
         {StartUpTest::NetworkError(), StartUpTest::NetworkError(), StartUpTest::NetworkError(),
          StartUpTest::Answer(StartUpTest::kNoon)},
         true, "connection refused"},
        {"a page instead of the time", {StartUpTest::Body(200, "<html>hello</html>")}, false,
         "[GlobalModelPresenter] the server time cannot be read (status 200): the answer is not a JSON object"},
        {"an object without the time", {StartUpTest::Body(503, "{\"error\":\"busy\"}")}, false,
         "[GlobalModelPresenter] the server time cannot be read (status 503): the answer has no whole-second "
         "\"timestamp\""},
        {"a time in text", {StartUpTest::Body(200, "{\"timestamp\":\"1710072000\"}")}, false, "\"timestamp\""},
        {"a clock a hundred years ahead", {StartUpTest::Body(200, "{\"timestamp\":4951723888}")}, false,
         "the answer's \"timestamp\" 4951723888 is not a time between 2000 and 2100"},
        {"the largest time", {StartUpTest::Body(200, "{\"timestamp\":9223372036854775807}")}, false,
         "is not a time between 2000 and 2100"},
        {"beyond 64 bits", {StartUpTest::Body(200, "{\"timestamp\":18446744073709551615}")}, false,
         "the answer has no whole-second \"timestamp\""},
        {"the epoch", {StartUpTest::Body(200, "{\"timestamp\":0}")}, false, "is not a time between 2000 and 2100"},
        {"before the epoch", {StartUpTest::Body(200, "{\"timestamp\":-5}")}, false, "is not a time between"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        StartUpGame start;
        // Set before Begin() so that the first request already meets it. A one-answer script
        // repeats that answer; the first row uses up its three errors and then keeps giving kNoon.
        start.time->script = c.script;
        start.driver().Begin();
        start.game->RunFor(1.0);
        auto* ready = start.game->core().appPreSetupState;
        EXPECT_EQ(ready->isGameReady.Value(), c.ready);
        EXPECT_EQ(start.Count(LoadingState::INIT_PURCHASE), c.ready ? 1 : 0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, c.logged));
        if (!c.ready) {
            EXPECT_EQ(start.driver().EnteredSteps(), std::vector<LoadingState>{LoadingState::INIT_MOBILE_SERVICES});
            EXPECT_EQ(start.game->Text(kSplashLabel), SplashButtonPresenter::TEXT_START_UP_STOPPED);
            EXPECT_FALSE(ready->isPurchasedReady.Value());
        }
    }
}

TEST(GlobalModelPresenterTest, UnreachableClockKeepsAskingAndTheSplashAsksForAConnection) {
    Engine::LogCapture log;
    StartUpGame start;
    start.time->script = {StartUpTest::NetworkError()};
    start.driver().Begin();
    // Thirty frames must bring more than twenty requests, which leaves hardly any pause between a
    // failure and the next try.
    start.game->Step(30);
    EXPECT_FALSE(start.game->core().appPreSetupState->isGameReady.Value());
    EXPECT_GT(start.driver().TimeStampRequestCount(), 20) << "each failure asks again at once";
    EXPECT_EQ(start.game->Text(kSplashLabel), SplashButtonPresenter::TEXT_CHECK_CONNECTION);
    // A connection error leaves start-up waiting, so no stop reason is recorded, unlike for an
    // unreadable answer.
    EXPECT_TRUE(start.driver().StopReason().empty());

    // The retries already under way meet the new script at their next reply, so the same driver
    // recovers without being rebuilt.
    start.time->script = {StartUpTest::Answer(StartUpTest::kNoon + 5)};
    ASSERT_TRUE(start.game->StartUp());
    EXPECT_EQ(start.Count(LoadingState::INIT_PURCHASE), 1);
}

TEST(GlobalModelPresenterTest, RemoteConfigurationIsFetchedAgainUntilItArrives) {
    std::shared_ptr<ConfigTest::ScriptedRemoteConfigService> config;
    StartUpTest::Options options;
    // The fake needs the scene's dispatcher, so it can only be made once the scene exists. The
    // local config is captured by reference and declared before the game, so it is still there
    // when the lambda runs.
    options.configure = [&config](Engine::Scene& scene) {
        std::ifstream in(Engine::ContentDir::Resolve() / "remote_config.json");
        const auto values = nlohmann::json::parse(in);
        config = std::make_shared<ConfigTest::ScriptedRemoteConfigService>(scene.dispatcher());
        config->fetches = {
            ConfigTest::ScriptedRemoteConfigService::Failure(Platform::FetchFailureReason::ERROR),
            ConfigTest::ScriptedRemoteConfigService::Failure(Platform::FetchFailureReason::ERROR),
            ConfigTest::ScriptedRemoteConfigService::Success(values)};
        scene.services().Set<Platform::RemoteConfigService>(config);
    };
    StartUpGame start(options);
    ASSERT_TRUE(start.game->StartUp());
    EXPECT_EQ(start.game->core().fetchStep->AttemptCount(), 3);
    EXPECT_EQ(start.Count(LoadingState::DOWNLOAD_REMOTE_CONFIG), 1) << "the step retries itself, not the driver";
    EXPECT_EQ(start.Count(LoadingState::LOGIN_GAME_SERVICE), 1);
}

// Keeps the addresses it is asked to open instead of opening them, and reports success to the
// caller.
class RecordingLinks : public Platform::LinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(GlobalModelPresenterTest, ForcedUpdateStopsAfterTheConfigurationAndOnlyOffersTheStore) {
    // Declared before the game and so destroyed after it, which keeps the configuration file in
    // place for the game's whole life.
    TempDirectory folder;
    std::ifstream in(Engine::ContentDir::Resolve() / "remote_config.json");
    auto values = nlohmann::json::parse(in);
    values["IS_NEED_UPDATE"] = true;
    const auto file = folder.Path() / "remote_config.json";
    TempDirectory::WriteBytes(file, values.dump());

    auto links = std::make_shared<RecordingLinks>();
    StartUpTest::Options options;
    options.config = file.string();
    options.configure = [links](Engine::Scene& scene) { scene.services().Set<Platform::LinkOpener>(links); };
    StartUpGame start(options);
    auto& game = *start.game;
    // Start-up is not meant to finish here, so the test runs a fixed two seconds instead of asking
    // StartUp() for success.
    start.driver().Begin();
    game.RunFor(2.0);

    EXPECT_TRUE(game.core().appPreSetupState->isRemoteConfigReady.Value());
    EXPECT_FALSE(start.Has(LoadingState::LOGIN_GAME_SERVICE));
    EXPECT_EQ(game.Text(kSplashLabel), SplashButtonPresenter::TEXT_AFTER_REMOTE_CONFIG_READY);
    EXPECT_TRUE(game.Find("ForceUpdatePopup/Card")->activeSelf());
    EXPECT_EQ(game.Text("ForceUpdatePopup/Card/Title"), "Update Required");
    EXPECT_EQ(game.Text("ForceUpdatePopup/Card/UpdateButton"), "Update");

    // The splash button must not offer a way around the popup, so the page is checked after this
    // click.
    game.Click("SplashPage/SplashButton");
    EXPECT_EQ(game.core().appState->CurrentPage(), App::PageType::SPLASH);
    ASSERT_TRUE(game.Click("ForceUpdatePopup/Card/UpdateButton"));
    EXPECT_EQ(links->opened, std::vector<std::string>{values["FORCE_UPDATE_URL"].get<std::string>()});
}

TEST(GlobalModelPresenterTest, AConfigurationThatCannotLoadGivesWayToTheBundledOneAndTheSplashSaysSo) {
    TempDirectory folder;
    std::ifstream in(Engine::ContentDir::Resolve() / "remote_config.json");
    auto values = nlohmann::json::parse(in);
    // The setting is a string holding a list, here one without entries. The file still parses as
    // JSON, so the failure comes from checking this one value.
    values["BASE_ROLL_COUNT_LIST"] = "[]";
    const auto file = folder.Path() / "remote_config.json";
    TempDirectory::WriteBytes(file, values.dump());

    Engine::LogCapture log;
    StartUpTest::Options options;
    options.config = file.string();
    StartUpGame start(options);
    auto& game = *start.game;
    start.driver().Begin();
    // Stops as soon as the download step is entered, before the notice has appeared. Three more
    // frames bring the retry text, and by the end of start-up the fallback text has replaced it.
    ASSERT_TRUE(game.StepUntil([&] { return start.Has(LoadingState::DOWNLOAD_REMOTE_CONFIG); }));
    EXPECT_FALSE(game.Find("SplashPage/ConfigNotice")->activeSelf());
    game.Step(3);
    EXPECT_TRUE(game.Find("SplashPage/ConfigNotice")->activeSelf());
    EXPECT_EQ(game.Text("SplashPage/ConfigNotice"), App::RemoteConfigFetchStep::TEXT_RETRYING);

    ASSERT_TRUE(game.StartUp());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "falling back on the bundled configuration"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "\"BASE_ROLL_COUNT_LIST\" is an empty list"));
    EXPECT_TRUE(game.Find("SplashPage/TouchToStart")->activeSelf());
    EXPECT_TRUE(game.Find("SplashPage/ConfigNotice")->activeSelf()) << "the notice stays beside the start prompt";
    EXPECT_EQ(game.Text("SplashPage/ConfigNotice"), App::RemoteConfigFetchStep::TEXT_FALLBACK);
}

TEST(GlobalModelPresenterTest, LoginPanelComesOneSecondAfterTheSignedOutStateAndLeavesOnGuestSignIn) {
    StartUpTest::Options options;
    options.signedIn = false;
    StartUpGame start(options);
    auto& game = *start.game;
    start.driver().Begin();
    ASSERT_TRUE(game.StepUntil([&] { return start.Has(LoadingState::LOGIN_GAME_SERVICE); }));

    // At 0.9 seconds after the login step the panel must still be hidden; another 0.2 makes 1.1,
    // just past the delay.
    game.RunFor(0.9);
    EXPECT_EQ(start.panel.shown, 0);
    EXPECT_FALSE(game.Find("LoginPanel/Card")->activeSelf());
    game.RunFor(0.2);
    EXPECT_EQ(start.panel.shown, 1);
    EXPECT_TRUE(game.Find("LoginPanel/Card")->activeSelf());
    EXPECT_EQ(game.Text("LoginPanel/Card/GuestButton"), "Play as Guest");

    game.RunFor(0.5);
    // This computer has no Google sign-in: its button is greyed and takes no click.
    EXPECT_FALSE(game.Click("LoginPanel/Card/GoogleButton"));
    game.Step(3);
    EXPECT_TRUE(game.Find("LoginPanel/Card")->activeSelf()) << "the panel stays for the guest sign-in";

    ASSERT_TRUE(game.Click("LoginPanel/Card/GuestButton"));
    ASSERT_TRUE(game.StepUntil([&] { return game.core().appPreSetupState->IsAllStateClear(); }));
    EXPECT_FALSE(game.Find("LoginPanel/Card")->activeSelf());
    // Signing in must not raise the panel again. Hides are only bounded from below, since
    // PanelWatch counts each hide event, even for a panel already hidden.
    EXPECT_EQ(start.panel.shown, 1);
    EXPECT_GE(start.panel.hidden, 1);
}

// Follows the hearts through two synchronisations and a pause. Replies are held so that the test
// decides when each request is answered, and hearts may refill only while isTimeStampIsValid is
// set.
TEST(GlobalModelPresenterTest, HeartsRefillOnlyWhileTheClockIsTrusted) {
    StartUpGame start;
    auto& game = *start.game;
    start.time->holding = true;
    start.driver().Begin();
    game.Step(3);
    ASSERT_EQ(start.time->HeldCount(), 2u) << "the first and the resume synchronisation";
    start.time->ReleaseOne();
    ASSERT_TRUE(game.StartUp());
    auto& user = *game.core().userState;
    EXPECT_FALSE(start.driver().isTimeStampIsValid);

    const auto refresh = App::MetaSettingModel::GetHeartRefreshTime();
    user.SetHeart(2);
    // The next heart was due one second ago, so only the missing synchronisation holds it back.
    // Once that is answered, one boundary has passed: 2 becomes 3 and the due time moves on by one
    // refresh.
    user.SetNextHeartTimeStamp(StartUpTest::kNoon - 1);
    game.Step(5);
    EXPECT_EQ(user.Heart(), 2) << "the resume synchronisation has not answered yet";

    start.time->ReleaseOne();
    game.Step(3);
    EXPECT_TRUE(start.driver().isTimeStampIsValid);
    EXPECT_EQ(user.Heart(), 3);
    EXPECT_EQ(user.NextHeartTimeStamp(), StartUpTest::kNoon - 1 + refresh);

    game.scene().SetPaused(true);
    EXPECT_FALSE(start.driver().isTimeStampIsValid);
    // Ten refresh times pass during the pause. Resuming sends a new request, which is held like
    // the others, so the hearts stay at 3.
    start.clock->Advance(refresh * 10);
    game.scene().SetPaused(false);
    game.Step(5);
    EXPECT_EQ(user.Heart(), 3) << "no refill until the clock is synchronised again";
    // The held request gets this answer because the script is read on release. It lies nine
    // refresh times and one second after the due time of kNoon - 1 + refresh, enough to fill the
    // hearts and set the due time to -1.
    start.time->script = {StartUpTest::Answer(StartUpTest::kNoon + refresh * 10)};
    ASSERT_TRUE(start.time->ReleaseOne());
    game.Step(3);
    EXPECT_EQ(user.Heart(), App::UserState::MAX_HEART);
    EXPECT_EQ(user.NextHeartTimeStamp(), -1);
}

// The due time itself is the first boundary. At T + 1250 with a refresh of 600 the boundaries are
// T, T + 600 and T + 1200, so 3 + 3 is capped at 5. At T + 650 only two have passed, which gives 4
// hearts and T + 1200 as the next due time.
TEST(GlobalModelPresenterRefillTest, CountsEveryRefreshTimeSinceTheNextHeartWasDue) {
    constexpr int64_t T = CoreTest::kNoon;
    struct Case {
        const char* name;
        int32_t heart;
        // When the next heart is due, or -1 while no refill is running, which is also the result
        // once the hearts are full.
        int64_t next;
        int64_t now;
        // Zero must leave hearts and due time alone instead of being divided by. With a refresh of
        // 1 and a billion seconds gone, the huge number of charges must still end at 5.
        int32_t refresh;
        // Hearts added for each boundary: two boundaries of 2 take 1 heart to 5.
        int32_t charge;
        int32_t heartAfter;
        int64_t nextAfter;
    } cases[] = {
        {"three boundaries fill up and stop the clock", 3, T, T + 1250, 600, 1, 5, -1},
        {"two boundaries, the countdown goes on from the last", 2, T, T + 650, 600, 1, 4, T + 1200},
        {"exactly at the due time", 4, T, T, 600, 1, 5, -1},
        {"not due yet", 2, T, T - 1, 600, 1, 2, T},
        {"no refill running", 5, -1, T + 9999, 600, 1, 5, -1},
        {"two hearts a charge", 1, T, T + 600, 600, 2, 5, -1},
        {"closed for decades", 0, T, T + 1'000'000'000, 1, 1, 5, -1},
        {"a refresh time that is not positive refills nothing", 2, T, T + 50, 0, 1, 2, T},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::CoreScene world;
        world.user->SetHeart(c.heart);
        world.user->SetNextHeartTimeStamp(c.next);
        GlobalModelPresenter::RefillHearts(*world.user, c.now, c.refresh, c.charge);
        EXPECT_EQ(world.user->Heart(), c.heartAfter);
        EXPECT_EQ(world.user->NextHeartTimeStamp(), c.nextAfter);
    }
}

TEST(GlobalModelPresenterTest, TheNotificationQuestionIsAnsweredInAnInGameDialog) {
    struct Case {
        const char* name;
        const char* button;
        bool pushActive;
        const char* reported;
    } cases[] = {
        {"allow", "NativeDialog/Card/SecondButton", true, "True"},
        {"refuse", "NativeDialog/Card/FirstButton", false, "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto analytics = std::make_shared<ServicesTest::AnalyticsRecorder>();
        StartUpTest::Options options;
        options.configure = [analytics](Engine::Scene& scene) {
            scene.services().Set<Platform::AnalyticsSink>(analytics);
        };
        StartUpGame start(options);
        auto& game = *start.game;
        ASSERT_TRUE(game.StartUp());
        // Starts from the opposite of the expected answer; otherwise the flag could match without
        // the dialog having written it.
        game.core().appState->SetIsPushActive(!c.pushActive);
        int completed = 0;
        // Counts instead of setting a flag, so a callback that runs twice is caught.
        start.driver().OpenAlertForNotification([&] { ++completed; });
        game.RunFor(0.5);
        EXPECT_EQ(completed, 0) << "the question waits for the player";
        EXPECT_EQ(game.Text("NativeDialog/Card/Title/Text"), "Allow Notifications?");
        EXPECT_EQ(game.Text("NativeDialog/Card/SecondButton/Text"), "Allow");
        ASSERT_TRUE(game.Click(c.button));
        game.RunFor(0.5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(game.core().appState->IsPushActive(), c.pushActive);
        EXPECT_EQ(analytics->Property("push_active"), c.reported);
        EXPECT_FALSE(game.Click(c.button)) << "the dialog has closed";
    }
}

}  // namespace
