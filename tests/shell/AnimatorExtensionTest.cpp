/*
 * Checks when an animation counts as ended: either the progress of the asked layer has reached 1,
 * or the animator's object is inactive in the scene. Progress is read from a float parameter named
 * after the layer, which the test writes itself before asking about layers 0 and 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/AnimatorExtension.h"

namespace {

using Mirel_Utils::AnimatorExtension;

TEST(AnimatorExtensionTest, AnAnimationHasEndedWhenItsObjectIsInactiveOrItsLayerReachedOne) {
    Engine::Scene scene;
    auto& parent = scene.CreateObject("Popup");
    // The animator sits on a child, so switching off the parent leaves the child's own flag on.
    // The last case therefore passes only if activity is judged through the whole hierarchy.
    auto& animator = parent.CreateChild("Frame").AddComponent<Engine::Animator>();
    const struct {
        const char* name;
        bool parentActive;
        float layer0;
        float layer1;
        bool endedLayer0;
        bool endedLayer1;
    } cases[] = {
        {"just started", true, 0.0f, 0.0f, false, false},
        {"half way", true, 0.5f, 1.0f, false, true},
        {"at the end", true, 1.0f, 0.2f, true, false},
        {"past the end", true, 2.5f, 0.0f, true, false},
        {"inactive in the scene", false, 0.1f, 0.1f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parent.SetActive(c.parentActive);
        animator.SetFloat(AnimatorExtension::NormalizedTimeParameter(0), c.layer0);
        animator.SetFloat(AnimatorExtension::NormalizedTimeParameter(1), c.layer1);
        EXPECT_EQ(AnimatorExtension::IsEnd(&animator, 0), c.endedLayer0);
        EXPECT_EQ(AnimatorExtension::IsEnd(&animator, 1), c.endedLayer1);
    }
    EXPECT_EQ(AnimatorExtension::NormalizedTimeParameter(1), "NormalizedTime_1");
    EXPECT_THROW(AnimatorExtension::IsEnd(nullptr, 0), std::logic_error);
}

}  // namespace
