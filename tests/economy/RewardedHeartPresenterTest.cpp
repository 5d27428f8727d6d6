#include "economy/RewardedHeartPresenter.h"

#include <any>
#include <string>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace {

using App::MiniPopupType;

class RewardedHeartPresenterTest : public ::testing::Test {
protected:
    explicit RewardedHeartPresenterTest(int64_t rewardHeartCount = 2,
                                        nlohmann::json extraConfig = nlohmann::json::object())
        : world(rewardHeartCount, std::move(extraConfig)) {
        auto& object = world.scene.CreateObject("WatchAd");
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        object.AddComponent<App::RewardedHeartPresenter>().button = button;
        object.SetActive(true);
        world.Frames(1);
    }

    // The heart popup is open, with data another view left behind.
    void OpenPopup() { world.Open(MiniPopupType::HEART, std::string("left behind")); }

    EconomyTest::EconomyScene world;
    Engine::Button* button = nullptr;
};

TEST_F(RewardedHeartPresenterTest, ClickableExactlyWhileAnAdvertIsReady) {
    EXPECT_FALSE(button->IsClickable());
    EXPECT_FALSE(button->Click());

    world.ads->ready = true;
    world.Frames(1);
    EXPECT_TRUE(button->IsClickable());

    world.ads->ready = false;
    world.Frames(1);
    EXPECT_FALSE(button->IsClickable());
    EXPECT_EQ(world.ads->shown, 0);
}

TEST_F(RewardedHeartPresenterTest, WatchedAdvertAddsHeartsUpToFiveAndClosesThePopup) {
    struct Case {
        int32_t heart;
        int32_t expected;
        bool refilling;
    };
    // Each case starts from 5 hearts, so a refill runs from now + the refresh time once below five.
    for (const Case c : {Case{4, 5, false}, Case{3, 5, false}, Case{2, 4, true}, Case{0, 2, true}}) {
        SCOPED_TRACE(c.heart);
        world.user->SetHeart(5);
        world.user->SetHeart(c.heart);
        // Kept from before the reward, so the check below can tell a refill time left alone from
        // one started anew.
        const int64_t due = world.user->NextHeartTimeStamp();
        OpenPopup();
        world.ads->ready = true;
        world.Frames(1);

        ASSERT_TRUE(button->Click());
        world.ads->Watch();

        // With a reward of 2, 4 hearts would become 6 and are held at 5, while 2 become 4.
        EXPECT_EQ(world.user->Heart(), c.expected);
        // At five hearts the refill time is -1. Below five the reward must not move it, or
        // watching an advert would delay the next free heart.
        EXPECT_EQ(world.user->NextHeartTimeStamp(), c.refilling ? due : -1);
        EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
        EXPECT_FALSE(world.app->PopupData().has_value());
        // At 60 frames a second, 31 frames are about 0.52 s, just over the half second in which a
        // second click is ignored.
        world.Frames(31);  // past the click throttle
    }
}

TEST_F(RewardedHeartPresenterTest, SkippedAdvertChangesNothing) {
    world.user->SetHeart(1);
    OpenPopup();
    world.ads->ready = true;
    world.Frames(1);

    ASSERT_TRUE(button->Click());
    world.ads->Skip();

    EXPECT_EQ(world.user->Heart(), 1);
    // Unlike the item popup, which closes after a skip, this one stays open with its data, so the
    // player can try again.
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::HEART);
    EXPECT_TRUE(world.app->PopupData().has_value());
}

TEST_F(RewardedHeartPresenterTest, SkippedThenWatchedGrantsOnceForTheSecondRequest) {
    world.user->SetHeart(1);
    OpenPopup();
    world.ads->ready = true;
    world.Frames(1);

    ASSERT_TRUE(button->Click());
    world.ads->Skip();
    world.Frames(31);
    ASSERT_TRUE(button->Click());
    world.ads->Watch();
    // A later advert shown elsewhere pays nothing here.
    world.ads->Watch();

    // One grant takes 1 heart to 3. If the skipped request were still waiting, or the last ending
    // paid too, the count would reach 5.
    EXPECT_EQ(world.user->Heart(), 3);
    EXPECT_EQ(world.ads->shown, 2);
}

TEST_F(RewardedHeartPresenterTest, ClicksWithinHalfASecondShowOneAdvert) {
    world.user->SetHeart(0);
    OpenPopup();
    world.ads->ready = true;
    world.Frames(1);

    button->Click();
    world.Frames(12);  // 0.2 s
    button->Click();
    EXPECT_EQ(world.ads->shown, 1);

    // 12 and 24 frames make 36, or 0.6 s, so the throttle no longer refuses the click. What holds
    // it back now is the first advert, which is still unfinished.
    world.Frames(24);  // 0.6 s after the first
    button->Click();
    // The first advert has not ended: a second request waits for nothing and shows nothing.
    EXPECT_EQ(world.ads->shown, 1);

    world.ads->Watch();
    // Three clicks and one ending pay once: 0 hearts become 2, not 4.
    EXPECT_EQ(world.user->Heart(), 2);
}

class RewardedHeartCountTest : public RewardedHeartPresenterTest {
protected:
    // Seven is more than the cap of five, so even a user with no hearts ends at exactly 5, and no
    // refill time remains.
    RewardedHeartCountTest() : RewardedHeartPresenterTest(7) {}
};

TEST_F(RewardedHeartCountTest, RewardComesFromTheRemoteValueAndIsCappedAtFive) {
    world.user->SetHeart(0);
    OpenPopup();
    world.ads->ready = true;
    world.Frames(1);
    ASSERT_TRUE(button->Click());
    world.ads->Watch();
    EXPECT_EQ(world.user->Heart(), 5);
    EXPECT_EQ(world.user->NextHeartTimeStamp(), -1);
}

// A reward count beyond 32 bits is no wrap into negative hearts.
class RewardedHeartHugeCountTest : public RewardedHeartPresenterTest {
protected:
    RewardedHeartHugeCountTest() : RewardedHeartPresenterTest(int64_t{1} << 32) {}
};

TEST_F(RewardedHeartHugeCountTest, AHugeRewardFillsTheHeartsInsteadOfWrapping) {
    world.user->SetHeart(1);
    OpenPopup();
    world.ads->ready = true;
    world.Frames(1);
    ASSERT_TRUE(button->Click());
    world.ads->Watch();
    // The low 32 bits of 2^32 are all zero, so a reward cut to 32 bits would add nothing and leave
    // 1 heart. Reaching 5 shows that the cap is applied to the full value.
    EXPECT_EQ(world.user->Heart(), 5);
}

}  // namespace

// The day's advert hearts: 2 per advert, 5 a day. The third advert of the day pays what is left, then the
// offer goes quiet until the next local day.
class RewardedHeartDailyLimitTest : public RewardedHeartPresenterTest {
protected:
    RewardedHeartDailyLimitTest()
        : RewardedHeartPresenterTest(2, nlohmann::json{{App::RewardedHeartPresenter::DAILY_LIMIT_KEY, 5}}) {}

    // One advert watched from no hearts; the hearts it paid.
    int32_t WatchOne() {
        world.user->SetHeart(0);
        OpenPopup();
        world.ads->ready = true;
        world.Frames(31);  // past the click throttle
        if (!button->Click()) return -1;
        world.ads->Watch();
        return world.user->Heart();
    }
};

TEST_F(RewardedHeartDailyLimitTest, AdvertHeartsStopAtTheDayLimitAndComeBackTheNextDay) {
    EXPECT_EQ(App::RewardedHeartPresenter::HeartsLeftToday(), 5);
    EXPECT_EQ(WatchOne(), 2);
    EXPECT_EQ(WatchOne(), 2);
    EXPECT_EQ(WatchOne(), 1) << "only what is left of the day";
    EXPECT_EQ(App::RewardedHeartPresenter::HeartsLeftToday(), 0);

    // Used up: the offer takes no click though an advert is ready, and shows none.
    const int shown = world.ads->shown;
    EXPECT_EQ(WatchOne(), -1);
    EXPECT_FALSE(button->IsClickable());
    EXPECT_EQ(world.ads->shown, shown);
    // Out of the popup and back does not reset the day.
    world.app->SetCurrentPopup(MiniPopupType::NONE);
    world.Frames(2);
    EXPECT_EQ(WatchOne(), -1);

    // A day later the limit starts again.
    world.clock->Advance(24 * 60 * 60);
    world.Frames(1);
    EXPECT_EQ(App::RewardedHeartPresenter::HeartsLeftToday(), 5);
    EXPECT_EQ(WatchOne(), 2);
}

TEST_F(RewardedHeartDailyLimitTest, ALimitOfZeroOffersNoAdvertHearts) {
    world.remote = std::make_shared<Platform::EmbeddedRemoteConfigService>(
        nlohmann::json{{"REWARD_HEART_COUNT", 2}, {App::RewardedHeartPresenter::DAILY_LIMIT_KEY, 0}},
        world.scene.dispatcher());
    world.scene.services().Set<Platform::RemoteConfigService>(world.remote);
    EXPECT_EQ(App::RewardedHeartPresenter::HeartsLeftToday(), 0);
    EXPECT_EQ(WatchOne(), -1);
    EXPECT_EQ(world.ads->shown, 0);
}
