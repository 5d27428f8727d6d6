/*
 * Steps a hand-driven clock through the sandbox advert's cycle of loading, ready and showing.
 * Watch or Skip ends a showing advert, reports true or false to the listener, and starts the next
 * load.
 */
#include "platform/SandboxAdService.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct SandboxFixture : ::testing::Test {
    double clock = 100.0;
    Platform::SandboxAdService ads{1.0, [this] { return clock; }};
    std::vector<bool> outcomes;

    SandboxFixture() {
        ads.SetRewardedListener([this](bool completed) { outcomes.push_back(completed); });
    }
};

TEST_F(SandboxFixture, BecomesReadyAfterTheLoadAndAgainAfterEachAdvert) {
    EXPECT_EQ(ads.State(), Platform::SandboxAdState::LOADING);
    ads.ShowRewarded();
    EXPECT_FALSE(ads.IsShowing());
    // The load takes 1.0 from clock 100.0, so 100.99 is still too early and 101.0 is ready.
    clock += 0.99;
    EXPECT_FALSE(ads.IsRewardedReady());
    clock += 0.01;
    EXPECT_TRUE(ads.IsRewardedReady());

    ads.ShowRewarded();
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.Watch();
    EXPECT_EQ(ads.State(), Platform::SandboxAdState::LOADING);
    clock += 1.0;
    EXPECT_TRUE(ads.IsRewardedReady());
}

TEST_F(SandboxFixture, WatchReportsCompletedSkipReportsSkippedOnlyWhileShowing) {
    ads.Watch();
    ads.Skip();
    EXPECT_TRUE(outcomes.empty());

    clock += 1.0;
    ads.ShowRewarded();
    ads.Skip();
    // The second Skip finds nothing showing and must add no outcome.
    ads.Skip();
    clock += 1.0;
    ads.ShowRewarded();
    ads.Watch();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
}

}  // namespace
