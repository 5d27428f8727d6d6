/*
 * Checks that a screen built 720 wide can be laid out narrower and come back as it was built. The
 * first two tests call Apply themselves, with a custom arrangement and then with FitCard on a
 * popup; the last leaves it to the director, which acts on the display scale as frames are
 * stepped. Layouts change the live rects, and the tests judge by reading those.
 */
#include <gtest/gtest.h>

#include "app/ReflowDirector.h"
#include "app/ScreenReflow.h"
#include "engine/DisplaySettings.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/VisibleArea.h"

namespace {

using App::ScreenReflow;

// A screen with a row of two boxes and a hidden part the narrow layout shows; the arrangement stacks
// the boxes, scales the wide one and shows the part.
struct Screen {
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("TestPage");
    Engine::GameObject& left = root.CreateChild("Left");
    Engine::GameObject& right = root.CreateChild("Right");
    Engine::GameObject& extra = root.CreateChild("Extra");
    ScreenReflow& reflow = root.AddComponent<ScreenReflow>();

    Screen() {
        root.rect.SetRect(0, 0, 720, 1280);
        // One box is placed by anchor fractions and the other by a fixed rect, so the undo is
        // tried on both. The second is 500 wide, more than any narrow width used here.
        left.rect.Anchor(0.25f, 0.1f, 300, 200);
        right.rect.SetRect(380, 60, 500, 200);
        extra.SetActive(false);
        reflow.arrange = [this](ScreenReflow& r, float width, float) {
            Engine::ReflowLayout column(width, 10);
            r.Put(left, column.Block({300, 200}));
            r.Put(right, column.Block(right.rect.sizeDelta));
            r.Show(extra, true);
            return column.Bottom() + 10;
        };
    }
};

TEST(ScreenReflowTest, ANarrowLayoutIsUndoneExactlyAtTheFullWidth) {
    Screen screen;
    // Copies, not references: Apply changes the live rects, and the comparison at the end needs
    // the built values.
    const Engine::RectTransform left = screen.left.rect, right = screen.right.rect;
    // There is no return to 720 between these widths, so the second and third layouts start from a
    // screen already narrowed.
    for (const float width : {360.0f, 240.0f, 480.0f}) {
        SCOPED_TRACE(width);
        screen.reflow.Apply(width, 1280 * width / 720);
        EXPECT_NEAR(screen.root.rect.sizeDelta.x, width, 1e-3) << "the screen takes the width";
        EXPECT_GE(screen.root.rect.sizeDelta.y, 1280 * width / 720 - 1e-3) << "and at least the frame's height";
        const Engine::Rect r = screen.right.rect.ComputeRect({0, 0, width, 2000});
        EXPECT_LE(r.x + r.width * screen.right.rect.localScale.x, width + 1e-3) << "nothing reaches past the width";
        EXPECT_TRUE(screen.extra.activeSelf());
    }
    screen.reflow.Apply(720, 1280);
    // Compared exactly, unlike the narrow sizes: the built values must come back, not close
    // results of a calculation.
    EXPECT_EQ(screen.root.rect.sizeDelta.x, 720);
    EXPECT_EQ(screen.root.rect.sizeDelta.y, 1280);
    for (const auto& [now, built] : {std::pair{screen.left.rect, left}, std::pair{screen.right.rect, right}}) {
        EXPECT_EQ(now.anchorMin.x, built.anchorMin.x);
        EXPECT_EQ(now.anchorMax.y, built.anchorMax.y);
        EXPECT_EQ(now.pivot.x, built.pivot.x);
        EXPECT_EQ(now.anchoredPosition.x, built.anchoredPosition.x);
        EXPECT_EQ(now.anchoredPosition.y, built.anchoredPosition.y);
        EXPECT_EQ(now.sizeDelta.x, built.sizeDelta.x);
        EXPECT_EQ(now.localScale.x, 1);
    }
    EXPECT_FALSE(screen.extra.activeSelf()) << "what the narrow layout showed is hidden again";
}

TEST(ScreenReflowTest, ThePopupCardIsFittedAndPinnedToWhatTheWindowShows) {
    Engine::Scene scene;
    auto& popup = scene.CreateObject("TestPopup");
    popup.rect.SetRect(0, 0, 720, 1280);
    auto& card = popup.CreateChild("Card");
    card.rect.SetRect(60, 400, 600, 480);
    auto& reflow = popup.AddComponent<ScreenReflow>();
    reflow.arrange = ScreenReflow::FitCard;
    Engine::FrameLoop loop(scene);
    loop.Step();

    reflow.Apply(240, 427);
    // At width 240 the card gets 224, which leaves 8 on either side: 224 / 600 is a scale of about
    // 0.373, and the card's x becomes 8.
    EXPECT_NEAR(card.rect.localScale.x, 224.0f / 600, 1e-4) << "the card is scaled to the width";
    EXPECT_NEAR(card.rect.anchoredPosition.x, 8, 1e-3);
    // The window scrolled the page under it: the popup follows.
    Engine::VisibleArea::Set(scene, {0, 900, 240, 427});
    loop.Step();
    EXPECT_NEAR(popup.rect.anchoredPosition.y, 900, 1e-3);
    // The visible area still starts at 900 here, so the 0 below shows that the full width drops
    // the offset rather than following the window.
    reflow.Apply(720, 1280);
    EXPECT_EQ(popup.rect.anchoredPosition.y, 0) << "at the full width it stays as built";
    EXPECT_EQ(card.rect.localScale.x, 1);
}

TEST(ScreenReflowTest, TheDirectorLaysTheScreensOutWhenTheScaleChanges) {
    Screen screen;
    auto& director = screen.scene.CreateObject("Director").AddComponent<App::ReflowDirector>();
    Engine::FrameLoop loop(screen.scene);
    loop.Step();
    EXPECT_EQ(screen.root.rect.sizeDelta.x, 720) << "100%: as built";
    // At 200% the screen gets half its width, 720 / 2 = 360. The test does not call Apply: the
    // stepped frame has to pass the change on.
    Engine::DisplaySettings::OverrideUiScale(screen.scene, 200);
    loop.Step();
    EXPECT_EQ(director.AppliedPercent(), 200);
    EXPECT_NEAR(screen.root.rect.sizeDelta.x, 360, 1e-3);
    Engine::DisplaySettings::OverrideUiScale(screen.scene, 100);
    loop.Step();
    EXPECT_EQ(screen.root.rect.sizeDelta.x, 720);
}

}  // namespace
