#include <gtest/gtest.h>

#include <cmath>

#include "render/Viewport.h"

namespace {

using Engine::Vec2;

// The smaller of width / 720 and height / 1280 is the scale, and the space left over is split in
// half: 1920 by 1280 gives min(2.67, 1) = 1 and side bars of (1920 - 720) / 2 = 600.
TEST(ViewportTest, FitsTheReferenceLayoutAndCentresIt) {
    const struct {
        const char* what;
        int width, height;
        float scale;
        Vec2 topLeft;
    } cases[] = {
        {"reference size", 720, 1280, 1, {0, 0}},
        {"high-density portrait", 1440, 2560, 2, {0, 0}},
        {"wider: bars left and right", 1920, 1280, 1, {600, 0}},
        {"taller: bars above and below", 720, 1600, 1, {0, 160}},
        {"small landscape", 800, 450, 450.0f / 1280, {(800 - 720 * 450.0f / 1280) / 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Render::Viewport viewport(c.width, c.height);
        EXPECT_FLOAT_EQ(viewport.Scale(), c.scale);
        const Vec2 origin = viewport.ToPixels(Vec2{0, 0});
        EXPECT_NEAR(origin.x, c.topLeft.x, 1e-3);
        EXPECT_NEAR(origin.y, c.topLeft.y, 1e-3);
        const Vec2 back = viewport.ToReference(viewport.ToPixels(Vec2{123, 987}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 987, 1e-3);
    }
}

TEST(ViewportTest, DegenerateSurfaceDoesNotDivideByZero) {
    const Render::Viewport viewport(0, 0);
    EXPECT_GT(viewport.Scale(), 0);
    const Vec2 p = viewport.ToReference({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

namespace {

// Zoomed by the interface scale, the layout grows past the surface and is panned; a side that still fits
// stays centred, and the pan never leaves the layout.
TEST(ViewportTest, AZoomedLayoutIsPannedWithinItsEdges) {
    const struct {
        const char* what;
        int width, height;
        float zoom;
        Vec2 pan;
        Vec2 maxPan;
        Vec2 topLeft;  // where the layout's corner lands
    } cases[] = {
        {"no zoom: fits, no pan", 720, 1280, 1, {50, 50}, {0, 0}, {0, 0}},
        {"300% in the smallest window", 180, 320, 3, {0, 0}, {360, 640}, {0, 0}},
        {"panned to the far corner", 180, 320, 3, {360, 640}, {360, 640}, {-360, -640}},
        {"a pan beyond the edge is held at it", 180, 320, 3, {9999, -40}, {360, 640}, {-360, 0}},
        {"wide window: the width still fits and stays centred", 2000, 1280, 2, {0, 100}, {0, 1280}, {280, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Render::Viewport viewport(c.width, c.height, c.zoom, c.pan);
        EXPECT_NEAR(viewport.MaxPan().x, c.maxPan.x, 1e-3);
        EXPECT_NEAR(viewport.MaxPan().y, c.maxPan.y, 1e-3);
        const Vec2 corner = viewport.ToPixels(Vec2{0, 0});
        EXPECT_NEAR(corner.x, c.topLeft.x, 1e-3);
        EXPECT_NEAR(corner.y, c.topLeft.y, 1e-3);
        // Pointer positions map back to the same layout point.
        const Vec2 back = viewport.ToReference(viewport.ToPixels(Vec2{100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(ViewportTest, PanToShowMovesTheLeastThatBringsARectangleIntoView) {
    // 300% of the 180x320 window: 0.75 pixels per layout pixel, 240x427 of the layout in view.
    const Render::Viewport start(180, 320, 3, {0, 0});
    EXPECT_NEAR(start.PanToShow({10, 10, 100, 100}).x, 0, 1e-3) << "already in view: no move";
    const Vec2 down = start.PanToShow({100, 1000, 100, 100});
    EXPECT_NEAR(down.y, 1100 * 0.75f - 320, 1e-3) << "its bottom edge comes to the window's bottom";
    EXPECT_NEAR(down.x, 0, 1e-3);
    const Vec2 big = start.PanToShow({60, 100, 600, 900});
    EXPECT_NEAR(big.x, 60 * 0.75f, 1e-3) << "larger than the window: its top-left corner first";
    EXPECT_NEAR(big.y, 100 * 0.75f, 1e-3);
    const Render::Viewport panned(180, 320, 3, big);
    const Engine::Rect seen = panned.VisibleReference();
    EXPECT_NEAR(seen.x, 60, 1e-3);
    EXPECT_NEAR(seen.width, 240, 1e-3);
}

}  // namespace

namespace {

// A frame narrower than the layout (a large interface scale) fills the window's width; a content laid
// out for it scrolls up and down only, and a content kept at the full width pans both ways.
TEST(ViewportTest, AFrameOfTheInterfaceScaleFitsTheWindowAndItsContentScrollsDownwards) {
    const Vec2 frame = Render::Viewport::FrameOf(3);
    EXPECT_NEAR(frame.x, 240, 1e-3);
    EXPECT_NEAR(frame.y, 426.667f, 1e-2);
    const struct {
        const char* what;
        int width, height;
        Vec2 content;
        Vec2 maxPan;
    } cases[] = {
        {"reflowed: taller only", 720, 1280, {240, 2000}, {0, 2000 * 3.0f - 1280}},
        {"short content: never less than the frame", 720, 1280, {240, 100}, {0, 0}},
        {"kept at the full width: both ways", 720, 1280, {720, 1280}, {1440, 2560}},
        {"a wide window centres the column", 2000, 1280, {240, 2000}, {0, 2000 * 3.0f - 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Render::Viewport view(c.width, c.height, frame, c.content, {99999, 99999});
        EXPECT_NEAR(view.MaxPan().x, c.maxPan.x, 0.5f);
        EXPECT_NEAR(view.MaxPan().y, c.maxPan.y, 0.5f);
        EXPECT_NEAR(view.Pan().y, c.maxPan.y, 0.5f) << "the pan is held inside the content";
        // The whole content in one picture, at the window's scale.
        const Render::Viewport whole = view.WholeContent();
        EXPECT_NEAR(whole.Scale(), view.Scale(), 1e-4);
        EXPECT_FALSE(whole.IsPannable());
        const Vec2 corner = whole.ToPixels(Vec2{0, 0});
        EXPECT_GE(corner.x, -0.5f);
        EXPECT_GE(corner.y, -0.5f);
    }
    const Render::Viewport wide(2000, 1280, frame, {240, 2000}, {0, 0});
    EXPECT_NEAR(wide.ToPixels(Vec2{0, 0}).x, (2000 - 240 * 3.0f) / 2, 1e-2);
}

}  // namespace
