/*
 * Raises the setup flags through their request methods and checks when they become visible and how
 * they combine. Both tests act on the preSetup store of a CoreScene and move time on with the
 * frame loop, because a request is not seen in its flag until a frame step has run. The first
 * takes one flag at a time in a fresh scene, the second raises all five in turn in one scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/AppPreSetupState.h"
#include "core/CoreSceneFixture.h"

namespace {

using App::AppPreSetupState;

TEST(AppPreSetupStateTest, RaiseRequestsReachTheirFlagOnTheNextFrame) {
    struct Case {
        std::string name;
        void (AppPreSetupState::*request)();
        Rx::ReactiveProperty<bool> AppPreSetupState::*flag;
    } cases[] = {
        {"game", &AppPreSetupState::TurnOnGameReady, &AppPreSetupState::isGameReady},
        {"purchase", &AppPreSetupState::TurnOnPurchasedReady, &AppPreSetupState::isPurchasedReady},
        {"remote config", &AppPreSetupState::TurnOnRemoteConfigReady, &AppPreSetupState::isRemoteConfigReady},
        {"game service", &AppPreSetupState::TurnOnGameServiceReady, &AppPreSetupState::isGameServiceReady},
        {"save data", &AppPreSetupState::TurnOnSaveDataReady, &AppPreSetupState::isSaveDataReady},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::CoreScene world;
        auto& state = *world.preSetup;
        std::vector<bool> values;
        (state.*c.flag).Subscribe([&](bool v) { values.push_back(v); });
        // The join makes sure the request has already returned when the list is checked, so a
        // missing true means the change is waiting for the frame step, not that the thread is
        // late.
        std::thread callback([&] { (state.*c.request)(); });
        callback.join();
        EXPECT_EQ(values, std::vector<bool>{false}) << "not raised off the main thread";
        world.loop.Step();
        EXPECT_EQ(values, (std::vector<bool>{false, true}));
        world.loop.StepFrames(2);
        EXPECT_EQ(values.size(), 2u) << "raised once";
    }
}

TEST(AppPreSetupStateTest, AllStateClearNeedsEveryFlagAndNoUpdate) {
    CoreTest::CoreScene world;
    auto& state = *world.preSetup;
    const std::vector<std::function<void()>> raises = {
        [&] { state.TurnOnGameReady(); },         [&] { state.TurnOnPurchasedReady(); },
        [&] { state.TurnOnRemoteConfigReady(); }, [&] { state.TurnOnGameServiceReady(); },
        [&] { state.TurnOnSaveDataReady(); },
    };
    for (const auto& raise : raises) {
        // Asked before each raise, with zero to four flags up, so a check that forgot save data,
        // the last one raised, would fail on the fifth pass.
        EXPECT_FALSE(state.IsAllStateClear());
        raise();
        world.loop.Step();
    }
    EXPECT_TRUE(state.IsAllStateClear());
    state.needUpdate.SetValue(true);
    EXPECT_FALSE(state.IsAllStateClear());
}

}  // namespace
