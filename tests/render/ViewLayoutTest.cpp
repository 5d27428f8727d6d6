/*
 * Builds small scenes by hand, lays them out with ViewLayout::Collect and compares the resulting
 * rectangles, scales, opacity and input flags with worked values. Collect gives a flat list in
 * which an object's numbers already include its ancestors' scales and groups, so the tests look an
 * object up by address and read absolute results. The last test holds ViewLayout::Find, which
 * places a single object, to the exact output of Collect for the same scene.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/ViewLayout.h"

namespace {

// The result points into the given vector, so it is usable only while that vector lives unchanged.
// Null means the layout left the object out, which the tests on inactive objects rely on.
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
    card.rect.localScale = {2, 2};
    auto& badge = card.CreateChild("Badge");
    badge.rect.SetRect(0, 0, 50, 50);  // the card's top-left corner
    badge.rect.localScale = {0.5f, 0.5f};

    const auto views = Render::ViewLayout::Collect(scene);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].object, &card) << "parents come before children";
    // Doubling about the centre (360, 640) leaves the centre in place: 360 - 400 / 2 = 160 and 640
    // - 200 / 2 = 540.
    ExpectRect(Placed(views, card)->rect, 160, 540, 400, 200);
    // Its own scale about its top-left pivot, inside the doubled card.
    ExpectRect(Placed(views, badge)->rect, 160, 540, 50, 50);
    // The reported scale is the product down the tree, 2 * 0.5 = 1, not the badge's local 0.5.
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
    EXPECT_EQ(Placed(views, hidden), nullptr);
    const auto* placed = Placed(views, leaf);
    ASSERT_NE(placed, nullptr);
    // The leaf has no group of its own; it gets 0.5 * 0.5 from the two above it.
    EXPECT_FLOAT_EQ(placed->alpha, 0.25f);
    EXPECT_FALSE(placed->interactable);
    EXPECT_FALSE(placed->raycast);
    // Rules pass downwards only: the inner group's blocksRaycasts = false leaves its parent
    // hittable.
    EXPECT_TRUE(Placed(views, outer)->raycast);
}

TEST(ViewLayoutTest, OneObjectIsPlacedExactlyAsTheWholeTreePlacesItOrNotAtAll) {
    // A flight looks up a few objects at a time; any difference from the full pass would land it off.
    Engine::Scene scene;
    auto& card = scene.CreateObject("Card");
    card.rect.Anchor(0.3f, 0.6f, 210, 130);
    card.rect.localScale = {1.7f, 0.9f};
    card.AddComponent<Engine::CanvasGroup>().alpha = 0.6f;
    auto& row = card.CreateChild("Row");
    row.rect.SetRect(13, 7, 90, 40);
    // With an off-centre pivot and uneven scales, doing the same arithmetic in another order can
    // change the last bits, which the exact comparisons below would catch.
    row.rect.pivot = {0.25f, 0.75f};
    row.rect.localScale = {0.7f, 1.3f};
    auto& icon = row.CreateChild("Icon");
    icon.rect.Anchor(0.8f, 0.2f, 17, 19);
    auto& off = card.CreateChild("Off");
    off.SetActive(false);
    auto& underOff = off.CreateChild("Below");
    Engine::Scene other;
    auto& elsewhere = other.CreateObject("Elsewhere");

    const auto views = Render::ViewLayout::Collect(scene);
    for (Engine::GameObject* object : {&card, &row, &icon}) {
        SCOPED_TRACE(object->name());
        const auto found = Render::ViewLayout::Find(scene, *object);
        const auto* placed = Placed(views, *object);
        ASSERT_TRUE(found && placed);
        EXPECT_EQ(found->object, object);
        // The very same numbers, not merely close ones.
        EXPECT_EQ(found->rect.x, placed->rect.x);
        EXPECT_EQ(found->rect.y, placed->rect.y);
        EXPECT_EQ(found->rect.width, placed->rect.width);
        EXPECT_EQ(found->rect.height, placed->rect.height);
        EXPECT_EQ(found->scale.x, placed->scale.x);
        EXPECT_EQ(found->alpha, placed->alpha);
        EXPECT_EQ(found->raycast, placed->raycast);
    }
    // "Below" was never switched off itself; its inactive parent is enough to keep it out of both
    // lookups.
    for (Engine::GameObject* object : {&off, &underOff}) {
        SCOPED_TRACE(object->name());
        EXPECT_EQ(Placed(views, *object), nullptr);
        EXPECT_FALSE(Render::ViewLayout::Find(scene, *object));
    }
    EXPECT_FALSE(Render::ViewLayout::Find(scene, elsewhere)) << "an object of another scene";
    EXPECT_FALSE(Render::ViewLayout::Find(scene, scene.Root()));
}

}  // namespace
