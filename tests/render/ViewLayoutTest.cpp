/*
 * Checks how the layout pass flattens a scene into a list of placed views, parents first. Scale,
 * opacity and input rules build up from parent to child, so the tests nest objects and compare the
 * combined values with ones worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/ViewLayout.h"

namespace {

// Null means the object was not placed at all. The pointer leads into the given list and is valid
// only as long as that list is.
const Render::PlacedView* Placed(const std::vector<Render::PlacedView>& views, const Engine::GameObject& object) {
    for (const auto& v : views)
        if (v.object == &object) return &v;
    return nullptr;
}

void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(ViewLayoutTest, ScalesApplyAboutThePivotAndReachTheChildren) {
    Engine::Scene scene;
    auto& card = scene.CreateObject("Card");
    card.rect.Anchor(0.5f, 0.5f, 200, 100);  // centred on the screen: 260..460 x 590..690
    // Doubled about the centre (360, 640), the card grows to 160..560 by 540..740.
    card.rect.localScale = {2, 2};
    auto& badge = card.CreateChild("Badge");
    badge.rect.SetRect(0, 0, 50, 50);  // the card's top-left corner
    // Half of its own and double from the card multiply to 1, so the badge keeps its 50x50 size
    // but sits at the grown card's corner.
    badge.rect.localScale = {0.5f, 0.5f};

    const auto views = Render::ViewLayout::Collect(scene);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].object, &card) << "parents come before children";
    ExpectRect(Placed(views, card)->rect, 160, 540, 400, 200);
    // Its own scale about its top-left pivot, inside the doubled card.
    ExpectRect(Placed(views, badge)->rect, 160, 540, 50, 50);
    EXPECT_FLOAT_EQ(Placed(views, badge)->scale.x, 1);
}

TEST(ViewLayoutTest, GroupsMultiplyOpacityAndPassTheirInputRules) {
    Engine::Scene scene;
    auto& outer = scene.CreateObject("Outer");
    auto& outerGroup = outer.AddComponent<Engine::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    outerGroup.interactable = false;
    auto& inner = outer.CreateChild("Inner");
    auto& innerGroup = inner.AddComponent<Engine::CanvasGroup>();
    innerGroup.alpha = 0.5f;
    innerGroup.interactable = true;  // cannot undo the outer lock
    innerGroup.blocksRaycasts = false;
    auto& leaf = inner.CreateChild("Leaf");
    auto& hidden = inner.CreateChild("Hidden");
    hidden.SetActive(false);

    const auto views = Render::ViewLayout::Collect(scene);
    // An inactive object is left out of the list, not placed with zero opacity.
    EXPECT_EQ(Placed(views, hidden), nullptr);
    const auto* placed = Placed(views, leaf);
    ASSERT_NE(placed, nullptr);
    // 0.5 from the outer group times 0.5 from the inner one.
    EXPECT_FLOAT_EQ(placed->alpha, 0.25f);
    EXPECT_FALSE(placed->interactable);
    EXPECT_FALSE(placed->raycast);
    // Rules pass downwards only: the inner group's refusal of raycasts must not reach its parent.
    EXPECT_TRUE(Placed(views, outer)->raycast);
}

}  // namespace
