/*
 * Checks the animator's parameter store as the views read it. One animator lives through a table
 * of steps: the loop runs each step's act, then its check, then compares the version with the one
 * kept from the step before. The steps build on each other, so their order matters: later checks
 * rely on values and trigger counts that earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// What the views read back: a value of the kind asked for, else the kind's default; triggers counted
// and pending apart from the values, even under the same name.
TEST(AnimatorTest, ParametersAndTriggersReadBackAsTheyWereSet) {
    Engine::Scene scene;
    auto& animator = scene.CreateObject("View").AddComponent<Engine::Animator>();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"nothing set", [] {},
         [&] {
             EXPECT_FALSE(animator.GetBool("isShown"));
             EXPECT_EQ(animator.GetInteger("spin"), 0);
             EXPECT_EQ(animator.TriggerCount("Damping"), 0);
             EXPECT_FALSE(animator.HasParameter("isShown"));
             EXPECT_FALSE(animator.ConsumeTrigger("Damping"));
         }},
        {"a bool", [&] { animator.SetBool("isShown", true); },
         [&] {
             EXPECT_TRUE(animator.GetBool("isShown"));
             EXPECT_TRUE(animator.HasParameter("isShown"));
             EXPECT_EQ(animator.GetInteger("isShown"), 0) << "another kind reads as its default";
             EXPECT_FALSE(animator.GetBool("isShow")) << "a name that only starts alike";
             EXPECT_FALSE(animator.GetBool("isShownX"));
         }},
        {"the same name as an integer", [&] { animator.SetInteger("isShown", 3); },
         [&] {
             // Both kinds share one slot per name: storing the integer displaces the bool, so
             // GetBool falls back to false.
             EXPECT_EQ(animator.GetInteger("isShown"), 3);
             EXPECT_FALSE(animator.GetBool("isShown"));
         }},
        {"a float", [&] { animator.SetFloat("speed", 1.5f); }, [&] { EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.5f); }},
        {"a trigger twice", [&] { animator.SetTrigger("Damping"), animator.SetTrigger("Damping"); },
         [&] {
             EXPECT_EQ(animator.TriggerCount("Damping"), 2);
             EXPECT_FALSE(animator.HasParameter("Damping")) << "a trigger is no parameter";
             // Two SetTrigger calls leave only one pending trigger to consume, while the count
             // keeps both.
             EXPECT_TRUE(animator.ConsumeTrigger("Damping"));
             EXPECT_FALSE(animator.ConsumeTrigger("Damping")) << "once per pending trigger";
         }},
        {"a trigger reset before it was consumed", [&] { animator.SetTrigger("Damping"), animator.ResetTrigger("Damping"); },
         [&] {
             // The two triggers of the step before plus this one make 3, since neither consuming
             // nor resetting lowers the count.
             EXPECT_EQ(animator.TriggerCount("Damping"), 3) << "the count stays";
             EXPECT_FALSE(animator.ConsumeTrigger("Damping"));
         }},
        {"a trigger under a parameter's name", [&] { animator.SetTrigger("speed"); },
         [&] {
             EXPECT_EQ(animator.TriggerCount("speed"), 1);
             EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.5f);
         }},
    };
    uint64_t version = animator.Version();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        step.check();
        // The first step sets nothing, so no increase is asked of it. The std::string makes this a
        // comparison of text, not of pointers.
        if (std::string(step.what) != "nothing set") EXPECT_GT(animator.Version(), version) << "a change bumps the version";
        // Read after the check, so whatever a check itself does to the version belongs to the
        // baseline of the next step.
        version = animator.Version();
    }
}

}  // namespace
