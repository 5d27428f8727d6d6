/*
 * Checks how a 720 by 1280 layout is scaled evenly and centred on surfaces of other shapes, and
 * that a point survives the way to pixels and back.
 */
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
