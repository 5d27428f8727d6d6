/*
 * Checks how a view's motion follows the parameters of the Animator on the same object. A test
 * sets an integer, a bool or a trigger, advances the frame loop, and reads back the alpha, scale,
 * offset and whether the view is hidden or takes input. The first step settles the starting state,
 * so changes made after it are the ones that play.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/Motion.h"

namespace {

using Render::Motion;
using Render::MotionSet;

class MotionTest : public ::testing::Test {
protected:
    // Adds the Animator before the Motion, so the parameters are there from the Motion's first
    // frame.
    Motion& Attach(const MotionSet& motions) {
        animator = &object.AddComponent<Engine::Animator>();
        return object.AddComponent<Motion>(motions);
    }
    // Declaration order matters: the loop and the object are both built from the scene.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Engine::GameObject& object = scene.CreateObject("View");
    Engine::Animator* animator = nullptr;
};

TEST_F(MotionTest, PageIsShownOnlyWhileThePageTypeMatches) {
    Motion& motion = Attach(MotionSet::Page(2));
    loop.Step();
    EXPECT_TRUE(motion.IsHidden()) << "another page at the start is hidden at once, without fading";
    animator->SetInteger("PageType", 2);
    loop.Step();
    EXPECT_FALSE(motion.IsHidden());
    // One frame in, the fade has begun but not ended, so alpha lies strictly between 0 and 1.
    EXPECT_GT(motion.Alpha(), 0);
    EXPECT_LT(motion.Alpha(), 1);
    loop.RunFor(0.3);
    EXPECT_FLOAT_EQ(motion.Alpha(), 1);
    animator->SetInteger("PageType", 3);
    loop.RunFor(0.3);
    EXPECT_TRUE(motion.IsHidden());
    EXPECT_FALSE(motion.IsInteractive());
}

TEST_F(MotionTest, PopupGrowsInAndIsInteractiveOnlyOnItsWayIn) {
    Motion& motion = Attach(MotionSet::Popup());
    loop.Step();
    EXPECT_TRUE(motion.IsHidden());
    animator->SetBool("isOpened", true);
    loop.Step();
    EXPECT_TRUE(motion.IsInteractive());
    EXPECT_LT(motion.Scale().x, 1);
    loop.RunFor(0.3);
    EXPECT_FLOAT_EQ(motion.Scale().x, 1);
    animator->SetBool("isOpened", false);
    // Input stops on the first closing frame, while the popup can still be seen shrinking away.
    loop.Step();
    EXPECT_FALSE(motion.IsHidden());
    EXPECT_FALSE(motion.IsInteractive());
}

TEST_F(MotionTest, MotionsRunInRealTimeNotGameTime) {
    Motion& motion = Attach(MotionSet::Popup());
    loop.Step();
    scene.time().timeScale = 0;  // a paused battle
    animator->SetBool("isOpened", true);
    // Thirty frames are enough to finish opening even though game time stands still.
    loop.StepFrames(30);
    EXPECT_FLOAT_EQ(motion.Alpha(), 1);
}

TEST_F(MotionTest, TriggerPlaysOncePerSetAndSettles) {
    Motion& motion = Attach(MotionSet::Bounce("Damping").And(MotionSet::Shake("Hit")));
    loop.Step();
    EXPECT_FLOAT_EQ(motion.Scale().x, 1);
    animator->SetTrigger("Damping");
    loop.StepFrames(5);
    EXPECT_GT(motion.Scale().x, 1.05f);
    loop.RunFor(0.5);
    EXPECT_FLOAT_EQ(motion.Scale().x, 1);
    // Hit has not been set yet, so the shake half of the combined set must have left the offset
    // alone.
    EXPECT_EQ(motion.Offset(), (Engine::Vec2{0, 0}));
    animator->SetTrigger("Hit");
    loop.StepFrames(2);
    EXPECT_NE(motion.Offset().x, 0);
    EXPECT_FLOAT_EQ(motion.Scale().x, 1) << "only the triggered motion plays";
}

TEST_F(MotionTest, TriggersSetBeforeTheMotionExistedDoNotPlay) {
    animator = &object.AddComponent<Engine::Animator>();
    animator->SetTrigger("Appear");
    Motion& motion = object.AddComponent<Motion>(MotionSet::Appear());
    loop.Step();
    // The trigger set earlier is not replayed: the view is fully shown at once. Setting it again
    // starts the motion from a low alpha.
    EXPECT_FLOAT_EQ(motion.Alpha(), 1);
    animator->SetTrigger("Appear");
    loop.Step();
    EXPECT_LT(motion.Alpha(), 0.5f);
    EXPECT_GT(motion.Offset().y, 0) << "rises from below";
}

TEST_F(MotionTest, ViewWithoutAnimatorStaysShown) {
    Motion& motion = object.AddComponent<Motion>(MotionSet::Popup());
    // With no isOpened to read, the popup motion counts as open; in the earlier popup test the
    // same motion starts hidden.
    loop.Step();
    EXPECT_FALSE(motion.IsHidden());
    EXPECT_FLOAT_EQ(motion.Alpha(), 1);
}

}  // namespace
