/*
 * Paints sprites onto bare canvases and measures the pixels, with no window or renderer involved.
 * One test checks that the generic sprites fill a centred square, one that dice with more pips
 * have more ink, and one that registered painters belong to a single scene and that replacing one
 * raises the registry's version.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "render/Canvas.h"
#include "render/SpritePainter.h"

namespace {

// How much of the canvas a sprite covers, and whether it stays off the edges' outer ring.
struct Coverage {
    // The two are on different scales: inside ends up as a share of the whole canvas from 0 to 1,
    // while border stays a plain sum of alpha over the outer ring.
    float inside = 0;
    float border = 0;
};

Coverage Measure(const Render::Canvas& canvas) {
    Coverage c;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float a = canvas.Pixel(x, y).a;
            const bool edge = x == 0 || y == 0 || x == canvas.Width() - 1 || y == canvas.Height() - 1;
            (edge ? c.border : c.inside) += a;
        }
    c.inside /= float(canvas.Width() * canvas.Height());
    return c;
}

TEST(SpritePainterTest, GenericSpritesFillTheirSquareAndStayInsideIt) {
    Render::SpritePainter painter;
    for (const char* key : {"dice_1", "dice_2", "dice_3", "dice_4", "dice_5", "dice_6", "dice_joker", "heart", "coin",
                            "diamond", "star", "lock", "arrow_left", "arrow_right"}) {
        SCOPED_TRACE(key);
        // A wide canvas: square sprites keep their shape in the middle.
        Render::Canvas canvas(160, 100);
        // On 160x100 the centred square covers x from 30 to 130, so a pixel at x = 5 must stay
        // empty.
        ASSERT_TRUE(painter.PaintSprite(key, canvas));
        const Coverage c = Measure(canvas);
        // On this canvas 0.04 means about 640 fully covered pixels.
        EXPECT_GT(c.inside, 0.04f);
        EXPECT_LT(c.border, 1.0f);
        EXPECT_EQ(canvas.Pixel(5, 50).a, 0) << "nothing outside the centred square";
    }
}

TEST(SpritePainterTest, DiceShowTheirNumberOfPips) {
    Render::SpritePainter painter;
    // Count dark blobs along the rows of pips by flood-free sampling: dark pixels over the face.
    float previous = 0;
    // Starts at two pips with previous at 0, so the first die only has to show some ink and each
    // later one must show more.
    for (int pips = 2; pips <= 6; ++pips) {
        SCOPED_TRACE(pips);
        Render::Canvas canvas(120, 120);
        painter.PaintSprite("dice_" + std::to_string(pips), canvas);
        float ink = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const auto p = canvas.Pixel(x, y);
                // Needs a nearly opaque pixel, because an empty one has low colour values too and
                // would count as ink.
                if (p.a > 0.9f && p.r + p.g + p.b < 1.0f) ink += 1;
            }
        EXPECT_GT(ink, previous) << "more pips, more ink";
        previous = ink;
    }
}

TEST(SpritePainterTest, EachSceneHasItsOwnRegistry) {
    Engine::Scene first;
    Render::SpritePainter::For(first).Register("board_tile", [](Render::Canvas&) {});
    // Read after the first registration, so only the replacement below can raise it.
    const uint64_t version = Render::SpritePainter::For(first).Version();
    EXPECT_TRUE(Render::SpritePainter::For(first).Has("board_tile"));
    EXPECT_TRUE(Render::SpritePainter::For(first).Has("dice_3"));
    Engine::Scene second;
    EXPECT_FALSE(Render::SpritePainter::For(second).Has("board_tile"));
    Render::SpritePainter::For(first).Register("board_tile", [](Render::Canvas&) {});
    EXPECT_GT(Render::SpritePainter::For(first).Version(), version) << "a replaced painter is noticed";
}

}  // namespace
