/*
 * Checks the reminder that is scheduled when the player leaves while hearts are still refilling,
 * and the desktop service that holds and delivers it. Pausing the app makes the manager work out
 * when the hearts will be full and schedule one notification; resuming cancels it. The fixture
 * puts the service into the scene before the manager wakes, and tests step the loop where a change
 * of the push switch has to be noticed. Delivery is tested apart, with hand-made times and a
 * notifier that only records.
 */
#include "services/NotificationManager.h"

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/StringTableModel.h"
#include "core/CoreSceneFixture.h"
#include "engine/Log.h"
#include "platform/DesktopNotificationService.h"

namespace {

using App::NotificationManager;
using std::chrono::seconds;
using std::chrono::system_clock;

// Records each call, even when it is set to fail. The returned text is the error, empty when the
// notification was shown.
class RecordingNotifier : public Platform::DesktopNotifier {
public:
    std::string Show(const std::string& title, const std::string& body) override {
        shown.push_back(title + " / " + body);
        return failure;
    }
    std::vector<std::string> shown;
    std::string failure;
};

system_clock::time_point At(int64_t unixSeconds) { return system_clock::time_point(seconds(unixSeconds)); }

TEST(NotificationManagerTiming, HeartsAreFullAfterTheChargesTheMissingHeartsNeed) {
    struct Case {
        int32_t heart, chargeCount;
        int64_t refresh, nextIn;
        std::optional<int64_t> expected;
    };
    // The time is the wait for the next charge plus one refresh for each further charge, and the
    // charges are the missing hearts divided by the charge count, rounded up. With 0 hearts and 3
    // a charge, 5 missing hearts need 2 charges, hence 40 + 900.
    const Case cases[] = {
        {4, 1, 600, 250, 250},            // the next charge fills up
        {1, 1, 600, 250, 250 + 3 * 600},  // three refresh times after the next charge
        {0, 1, 1200, 10, 10 + 4 * 1200},
        {1, 2, 600, 250, 250 + 600},      // two hearts a charge: 1 -> 3 -> 5
        {2, 2, 600, 250, 250 + 600},      // 2 -> 4 -> 6, kept at 5
        {3, 2, 600, 250, 250},            // 3 -> 5 at once
        {0, 5, 900, 40, 40},
        {0, 3, 900, 40, 40 + 900},
        {4, 1, 600, 0, 0},                // due this very second
        {5, 1, 600, 250, std::nullopt},   // full: nothing to wait for
        {3, 1, 600, -1 - 1'000, std::nullopt},  // no refill running (time stamp -1)
    };
    constexpr int64_t now = 1'000;
    for (const Case& c : cases) {
        SCOPED_TRACE("hearts " + std::to_string(c.heart) + ", charge " + std::to_string(c.chargeCount) + ", refresh " +
                     std::to_string(c.refresh));
        // The function takes the moment of the next charge and not the wait, so now is added; in
        // the last case that turns -1 - 1'000 into the time stamp -1.
        EXPECT_EQ(NotificationManager::SecondsUntilHeartsFull(c.heart, now + c.nextIn, now, c.refresh, c.chargeCount),
                  c.expected);
    }
}

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() {
        // The manager registers its channels with the service when it wakes, so the service must
        // be in place before Instance() is called.
        world.scene.services().Set<Platform::LocalNotificationService>(service);
        App::StringTableModel::UpdateStringTable(
            R"({"TEXT_HEART_NOTI_TITLE":"Hearts full","TEXT_HEART_NOTI_BODY":"Come back and play"})");
        world.app->UpdateTimestampData(CoreTest::kNoon);
        manager = NotificationManager::Instance();
        world.loop.Step(1.0 / 60);
    }

    // Leaves the game with the given hearts and the next charge due in nextIn seconds.
    void LeaveWith(int32_t hearts, int64_t nextIn) {
        world.user->SetHeart(hearts);
        // Full hearts have no next charge, so nextIn is ignored for them.
        if (hearts < App::UserState::MAX_HEART) world.user->SetNextHeartTimeStamp(CoreTest::kNoon + nextIn);
        manager->OnApplicationPause(true);
    }

    CoreTest::CoreScene world;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Built from the notifier, which must therefore be declared above it. The false leaves out the
    // timer thread, so nothing is delivered unless a test asks for it.
    std::shared_ptr<Platform::DesktopNotificationService> service =
        std::make_shared<Platform::DesktopNotificationService>(notifier, false);
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, TheThreeChannelsAreRegisteredWhenTheManagerWakes) {
    const auto channels = service->Channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "game_channel0");
    EXPECT_EQ(channels[0].name, "Default Game Channel");
    EXPECT_EQ(channels[1].id, "news_channel2");
    EXPECT_EQ(channels[2].id, "reminder_channel1");
    EXPECT_EQ(channels[2].description, "Reminder notifications");
}

TEST_F(NotificationManagerTest, LeavingWhileHeartsRefillSchedulesTheReminderForFullHearts) {
    Engine::LogCapture log;
    LeaveWith(1, 250);
    const auto pending = service->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Hearts full");
    EXPECT_EQ(pending[0].body, "Come back and play");
    EXPECT_EQ(pending[0].group, "game_channel0");
    EXPECT_EQ(pending[0].badgeNumber, 0);
    EXPECT_FALSE(pending[0].reschedule);
    // One heart leaves 4 missing: the first comes after 250 seconds and the other 3 take a refresh
    // time each.
    EXPECT_EQ(pending[0].deliveryTime, At(CoreTest::kNoon + 250 + 3 * CoreTest::kHeartRefresh));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::INFO, "[Delta Time] "));

    manager->GetPendingLocalNotifications();
    EXPECT_TRUE(log.Contains("Notification request ID: " + pending[0].id));
    EXPECT_TRUE(log.Contains("Notification title: Hearts full"));
    EXPECT_TRUE(log.Contains("Notification body: Come back and play"));
}

TEST_F(NotificationManagerTest, TheReminderCountsTheHeartsEveryChargeBrings) {
    // Must be set before leaving, because the delivery time is worked out at the pause.
    App::MetaSettingModel::Instance()->settings->HEART_CHARGE_COUNT = 2;
    LeaveWith(1, 250);
    const auto pending = service->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].deliveryTime, At(CoreTest::kNoon + 250 + CoreTest::kHeartRefresh));
}

TEST_F(NotificationManagerTest, LeavingWithFullHeartsSchedulesNothing) {
    LeaveWith(5, 0);
    EXPECT_TRUE(service->PendingNotifications().empty());
}

TEST_F(NotificationManagerTest, ComingBackCancelsAndLeavingAgainSchedulesFromTheStateThen) {
    LeaveWith(4, 250);
    manager->OnApplicationPause(false);
    EXPECT_TRUE(service->PendingNotifications().empty());
    LeaveWith(2, 100);
    const auto pending = service->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    // The 3 missing hearts need the charge in 100 seconds and 2 more. The reminder counts from the
    // new state, not from the 250 seconds of the first leave.
    EXPECT_EQ(pending[0].deliveryTime, At(CoreTest::kNoon + 100 + 2 * CoreTest::kHeartRefresh));
}

TEST_F(NotificationManagerTest, WithTheSwitchOffLeavingSchedulesNothing) {
    world.app->SetIsPushActive(false);
    world.loop.Step(1.0 / 60);
    LeaveWith(2, 100);
    EXPECT_TRUE(service->PendingNotifications().empty());
}

TEST_F(NotificationManagerTest, SwitchingOffCancelsAReminderAlreadyScheduled) {
    LeaveWith(2, 100);
    ASSERT_EQ(service->PendingNotifications().size(), 1u);
    world.app->SetIsPushActive(false);
    // Here the reminder exists first, and seeing the switch go off is enough to cancel it without
    // a return to the game.
    world.loop.Step(1.0 / 60);
    EXPECT_TRUE(service->PendingNotifications().empty());
}

TEST_F(NotificationManagerTest, ComingBackCancelsWhateverTheSwitchSays) {
    LeaveWith(2, 100);
    // The switch went off without its change being seen (the same frame): the return still cancels.
    world.app->SetIsPushActive(false);
    manager->OnApplicationPause(false);
    EXPECT_TRUE(service->PendingNotifications().empty());
}

TEST_F(NotificationManagerTest, SendNotificationFilesUnderTheDefaultChannelWhenNoneIsGiven) {
    struct Case {
        std::optional<std::string> channel;
        std::string expected;
    };
    const Case cases[] = {{std::nullopt, "game_channel0"}, {"", "game_channel0"}, {"news_channel2", "news_channel2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Clears the previous case's notification, so that exactly one is pending in each round.
        service->CancelAllScheduledNotifications();
        manager->SendNotification("t", "b", At(5), std::nullopt, true, c.channel, "small", std::nullopt);
        const auto pending = service->PendingNotifications();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].group, c.expected);
        // No badge stays no badge, unlike the 0 the heart reminder carries, while a large icon not
        // given becomes an empty name.
        EXPECT_EQ(pending[0].badgeNumber, std::nullopt);
        EXPECT_TRUE(pending[0].reschedule);
        EXPECT_EQ(pending[0].smallIcon, "small");
        EXPECT_EQ(pending[0].largeIcon, "");
    }
}

TEST(DesktopNotificationService, DeliversWhatIsDueAndKeepsTheRest) {
    auto notifier = std::make_shared<RecordingNotifier>();
    Platform::DesktopNotificationService service(notifier, false);
    Platform::LocalNotification early;
    early.title = "early";
    early.body = "1";
    early.deliveryTime = At(100);
    Platform::LocalNotification late = early;
    late.title = "late";
    late.deliveryTime = At(200);
    // Scheduled in reverse order to show that delivery goes by time and not by order of arrival.
    service.Schedule(late);
    service.Schedule(early);
    EXPECT_EQ(service.DeliverDue(At(99)), 0);
    // A notification is due from its exact second on: 99 is too soon for 100, and 100 is enough.
    EXPECT_EQ(service.DeliverDue(At(100)), 1);
    EXPECT_EQ(notifier->shown, std::vector<std::string>{"early / 1"});
    ASSERT_EQ(service.PendingNotifications().size(), 1u);
    EXPECT_EQ(service.PendingNotifications()[0].title, "late");
    service.CancelAllScheduledNotifications();
    EXPECT_EQ(service.DeliverDue(At(1'000)), 0);
}

TEST(DesktopNotificationService, WithoutANotificationServerItLogsOnceAndCarriesOn) {
    auto notifier = std::make_shared<RecordingNotifier>();
    notifier->failure = "no server";
    Platform::DesktopNotificationService service(notifier, false);
    Engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Platform::LocalNotification n;
        n.deliveryTime = At(10 + i);
        service.Schedule(n);
        // A failed Show still counts as delivered and the notification is dropped. Were it kept
        // for another try, the second round would deliver 2.
        EXPECT_EQ(service.DeliverDue(At(100)), 1);
    }
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("[DesktopNotificationService]") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("no server"));
}

TEST(DesktopNotificationService, TheTimerThreadDeliversAReminderThatIsAlreadyDue) {
    auto notifier = std::make_shared<RecordingNotifier>();
    {
        Platform::DesktopNotificationService service(notifier, true);
        Platform::LocalNotification n;
        n.title = "now";
        n.deliveryTime = system_clock::now() - seconds(1);
        service.Schedule(n);
        // Polls up to 500 times 10 ms, so a thread that never delivers fails the test after about
        // 5 seconds instead of hanging it.
        for (int i = 0; i < 500 && !service.PendingNotifications().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(service.PendingNotifications().empty());
    }
    // Read after the block, when the service is gone: the timer thread writes to this list, and an
    // empty queue alone does not prove that Show has returned.
    EXPECT_EQ(notifier->shown.size(), 1u);
}

}  // namespace
