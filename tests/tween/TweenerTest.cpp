/*
 * Checks the easing curves by direct evaluation, and the tween routines by starting them on a
 * component and stepping a frame loop by hand. The callbacks record what a tween delivers, so the
 * tests can compare first, last and largest values. Time moves only when the loop is stepped, so
 * the results don't depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/DisplaySettings.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "tween/Tweener.h"

namespace {

// Adds nothing to Component; it is there to own the routines the tests start.
class Host : public Engine::Component {};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (auto ease : {Tween::Ease::LINEAR, Tween::Ease::IN_QUAD, Tween::Ease::OUT_QUAD, Tween::Ease::IN_OUT_QUAD,
                      Tween::Ease::OUT_CUBIC, Tween::Ease::IN_OUT_CUBIC, Tween::Ease::OUT_BACK, Tween::Ease::OUT_BOUNCE}) {
        SCOPED_TRACE(Tween::ToString(ease));
        EXPECT_NEAR(Tween::Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(Tween::Evaluate(ease, 1), 1, 1e-5);
        EXPECT_NEAR(Tween::Evaluate(ease, 2), 1, 1e-5);  // progress past the end is held
    }
}

TEST(TweenerTest, ValueRunsInGameTimeAndEndsExactly) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<float> values;
    host.StartRoutine(Tween::Tweener::Value(10, 20, 0.5, Tween::Ease::LINEAR, [&](float v) { values.push_back(v); }));
    loop.RunFor(0.25, 0.05);
    ASSERT_FALSE(values.empty());
    // Half of the 0.5 seconds has passed, so the value is near 10 + 0.5 * 10 = 15. One step of
    // 0.05 seconds moves it by 1, and the tolerance is half of that.
    EXPECT_NEAR(values.back(), 15, 0.5);
    loop.RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(values.back(), 20);
    EXPECT_FLOAT_EQ(values.front(), 10);
}

TEST(TweenerTest, WithReducedMotionTweensLandAtOnceAndShakesStayStill) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    Engine::DisplaySettings::SetReducedMotion(scene, true);
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<float> values;
    std::vector<Engine::Vec2> offsets;
    host.StartRoutine(Tween::Tweener::Value(10, 20, 0.5, Tween::Ease::LINEAR, [&](float v) { values.push_back(v); }));
    host.StartRoutine(Tween::Tweener::Shake(0.5, 8, 10, [&](Engine::Vec2 o) { offsets.push_back(o); }));
    // This step is only 2% of the duration; a linear tween at normal motion would be at about
    // 10.2, not 20.
    loop.Step(0.01);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 20) << "at its end in the first frame";
    for (const auto& o : offsets) {
        EXPECT_FLOAT_EQ(o.x, 0);
        EXPECT_FLOAT_EQ(o.y, 0);
    }
}

TEST(TweenerTest, StopsWithItsOwner) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    auto& object = scene.CreateObject("Host");
    auto& host = object.AddComponent<Host>();
    int calls = 0;
    host.StartRoutine(Tween::Tweener::To(1.0, Tween::Ease::OUT_QUAD, [&](float) { ++calls; }));
    // Lets the tween start before its object is switched off. The two seconds run afterwards are
    // longer than the whole tween, so a routine still alive would raise the count.
    loop.Step();
    object.SetActive(false);
    const int before = calls;
    loop.RunFor(2);
    EXPECT_EQ(calls, before);
}

TEST(TweenerTest, ShakeSettlesAtRest) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    // Starts away from rest, so the final zero must have come from the callback.
    Engine::Vec2 last{1, 1};
    float largest = 0;
    host.StartRoutine(Tween::Tweener::Shake(0.3, 8, 30, [&](Engine::Vec2 v) {
        last = v;
        largest = std::max(largest, std::abs(v.x) + std::abs(v.y));
    }));
    loop.RunFor(0.5);
    EXPECT_EQ(last, (Engine::Vec2{0, 0}));
    EXPECT_GT(largest, 0);
    // An offset of length 8 has |x| + |y| of at most 8 * 1.415, about 11.3, which fits under the
    // limit of 12.
    EXPECT_LE(largest, 8 * 1.5f);
}

}  // namespace
