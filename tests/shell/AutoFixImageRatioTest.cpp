/*
 * Checks that an image's rectangle is resized to the proportions of its picture while one side is
 * kept. The table cases let one frame of the loop trigger the resize on a rectangle with point
 * anchors. The stretched case calls Fix directly and computes the shown size against the parent.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/common/AutoFixImageRatio.h"

namespace {

using Mirel_Utils::AutoFixImageRatio;
using Mirel_Utils::CriterionAxis;

struct RatioCase {
    const char* name;
    CriterionAxis criterion;
    Engine::Vec2 sprite;
    Engine::Vec2 rect;
    Engine::Vec2 expected;
};

TEST(AutoFixImageRatioTest, OneSideStaysAndTheOtherFollowsThePicture) {
    // With the height kept, a 200 x 100 picture in 300 x 300 becomes 300 * 200 / 100 = 600 wide.
    // AUTO shrinks the side that is too long: 400 x 100 keeps its height and 100 x 400 its width,
    // both giving 100 x 100.
    const RatioCase cases[] = {
        {"height kept", CriterionAxis::HEIGHT, {200, 100}, {300, 300}, {600, 300}},
        {"width kept", CriterionAxis::WIDTH, {200, 100}, {300, 300}, {300, 150}},
        {"auto: square picture in a wide rectangle", CriterionAxis::AUTO, {64, 64}, {400, 100}, {100, 100}},
        {"auto: square picture in a tall rectangle", CriterionAxis::AUTO, {64, 64}, {100, 400}, {100, 100}},
        {"auto: equal proportions keep the height", CriterionAxis::AUTO, {50, 100}, {100, 200}, {100, 200}},
        {"no picture size leaves it alone", CriterionAxis::HEIGHT, {0, 100}, {300, 200}, {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        auto& object = scene.CreateObject("Title");
        object.rect.Anchor(0.5f, 0.5f, c.rect.x, c.rect.y);
        auto& fixer = object.AddComponent<AutoFixImageRatio>();
        fixer.criterion = c.criterion;
        fixer.spriteSize = c.sprite;
        Engine::FrameLoop(scene).Step();
        EXPECT_FLOAT_EQ(object.rect.sizeDelta.x, c.expected.x);
        EXPECT_FLOAT_EQ(object.rect.sizeDelta.y, c.expected.y);
    }
}

TEST(AutoFixImageRatioTest, AStretchedRectangleIsResizedAlongItsAnchors) {
    Engine::Scene scene;
    auto& panel = scene.CreateObject("Panel");
    panel.rect.SetRect(0, 0, 400, 300);
    auto& image = panel.CreateChild("Image");
    image.rect.Stretch(0, 0, 0, 100);  // 400 x 200 inside the panel
    auto& fixer = image.AddComponent<AutoFixImageRatio>();
    fixer.criterion = CriterionAxis::HEIGHT;
    fixer.spriteSize = {100, 100};
    fixer.Fix();
    const Engine::Rect shown = image.rect.ComputeRect(panel.rect.ComputeRect(Engine::Rect{0, 0, 720, 1280}));
    EXPECT_FLOAT_EQ(shown.width, 200);
    EXPECT_FLOAT_EQ(shown.height, 200);
    // Between stretched anchors sizeDelta is the difference from the parent's size, so a shown
    // width of 200 in a 400 wide panel is stored as 200 - 400 = -200.
    EXPECT_FLOAT_EQ(image.rect.sizeDelta.x, -200);
}

}  // namespace
