/*
 * Drives the rewarded advert manager against a sandbox advert service whose time is a plain number
 * set by the tests. A request yields an outcome stream when an advert is ready, and Watch or Skip
 * then sends true or false through it. The manager finds the service through the scene, so the
 * service is registered before a test body runs.
 */
#include "services/AdsManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/SandboxAdService.h"

namespace {

using App::AdsManager;

class AdsManagerTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the service exists by the time
    // it is registered.
    AdsManagerTest() { scene.services().Set<Platform::AdService>(ads); }

    // Takes the first outcome after one request, as every caller does.
    void Request() {
        auto outcome = AdsManager::TriggerRewardedAds();
        ASSERT_TRUE(outcome.has_value());
        outcome->Take(1).Subscribe([this](bool earned) {
            if (earned) ++granted;
        });
    }

    Engine::Scene scene;
    double clock = 0;
    // The service reads the clock through the lambda. It is not ready at 0 and ready at 1, which
    // is why the tests move the time on before a request.
    std::shared_ptr<Platform::SandboxAdService> ads =
        std::make_shared<Platform::SandboxAdService>(1.0, [this] { return clock; });
    int granted = 0;
};

TEST_F(AdsManagerTest, NotReadyShowsNothingAndGivesNoOutcome) {
    EXPECT_FALSE(AdsManager::IsReady());
    EXPECT_FALSE(AdsManager::TriggerRewardedAds().has_value());
    EXPECT_FALSE(ads->IsShowing());
}

TEST_F(AdsManagerTest, WatchedGrantsSkippedGrantsNothingAndEachIsLogged) {
    Engine::LogCapture log;
    clock = 1;
    ASSERT_TRUE(AdsManager::IsReady());
    Request();
    EXPECT_TRUE(ads->IsShowing());
    ads->Skip();
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("Rewarded ad was skipped. The user should NOT be rewarded."));

    clock = 2;
    Request();
    ads->Watch();
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("Rewarded ad has completed. The user should be rewarded now."));

    // A later advert's outcome does not reach an earlier request.
    std::vector<bool> all;
    AdsManager::AsObservable().Subscribe([&](bool earned) { all.push_back(earned); });
    clock = 3;
    AdsManager::TriggerRewardedAds();
    ads->Watch();
    // Request took a single outcome, so the count stays at 1 although this advert was watched too.
    // The open subscription above does receive it.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(all, (std::vector<bool>{true}));
}

TEST_F(AdsManagerTest, DisabledManagerStopsListening) {
    clock = 1;
    std::vector<bool> all;
    AdsManager::AsObservable().Subscribe([&](bool earned) { all.push_back(earned); });
    AdsManager::Instance()->SetEnabled(false);
    // The advert is shown through the service directly, so an outcome does occur while the manager
    // is disabled.
    ads->ShowRewarded();
    ads->Watch();
    EXPECT_TRUE(all.empty());

    AdsManager::Instance()->SetEnabled(true);
    clock = 2;
    Request();
    ads->Watch();
    // One entry shows that the subscription outlived the disabled phase and that the outcome
    // missed during it was not delivered later.
    EXPECT_EQ(all, (std::vector<bool>{true}));
}

TEST(AdsManagerWithoutService, IsNeverReady) {
    Engine::Scene scene;
    EXPECT_FALSE(AdsManager::IsReady());
    EXPECT_FALSE(AdsManager::TriggerRewardedAds().has_value());
}

}  // namespace
