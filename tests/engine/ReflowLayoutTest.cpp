/*
 * Checks where ReflowLayout puts blocks in a column of a given width and top. Flow places a whole
 * list and Block a single one, and both move the bottom below which the next line goes on. Fit and
 * Columns are static and are checked by their results alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ReflowLayout.h"

namespace {

using Engine::ReflowLayout;
using Engine::Vec2;

struct Expected {
    float x, y, scale;
};

// Blocks flow in centred lines that start over where the next block would cross the width; a block
// wider than the column is scaled down to it and takes a line of its own.
TEST(ReflowLayoutTest, BlocksFlowInCentredLinesAndAWideOneIsScaledToTheColumn) {
    // Margin and gap are both 10, so a width of 360 leaves 340 inside. At 720, two blocks of 340
    // and a gap make 690, and half of the remaining 30 gives x = 15. Three small blocks at 360
    // take 320 and start at 20; the tallest, 60, plus the gap puts the next line at 70, where 680
    // scaled to 340 is 50 high and ends at 120.
    const struct {
        const char* what;
        float width;
        std::vector<Vec2> sizes;
        std::vector<Expected> expected;
        float bottom;
    } cases[] = {
        {"two side by side, centred", 720, {{340, 100}, {340, 80}}, {{15, 0, 1}, {365, 0, 1}}, 100},
        {"the second does not fit: a line each", 360, {{340, 100}, {340, 80}}, {{10, 0, 1}, {10, 110, 1}}, 190},
        {"wider than the column: scaled to it", 240, {{440, 100}}, {{10, 0, 0.5f}}, 50},
        {"three small then a wide one", 360, {{100, 50}, {100, 60}, {100, 40}, {680, 100}},
         {{20, 0, 1}, {130, 0, 1}, {240, 0, 1}, {10, 70, 0.5f}}, 120},
        {"exactly the inner width fits", 240, {{105, 20}, {105, 30}}, {{10, 0, 1}, {125, 0, 1}}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReflowLayout layout(c.width, 0, 10, 10);
        const auto placed = layout.Flow(c.sizes);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE("block " + std::to_string(i));
            EXPECT_NEAR(placed[i].rect.x, c.expected[i].x, 1e-3);
            EXPECT_NEAR(placed[i].rect.y, c.expected[i].y, 1e-3);
            EXPECT_NEAR(placed[i].scale, c.expected[i].scale, 1e-4);
            EXPECT_NEAR(placed[i].rect.width, c.sizes[i].x * c.expected[i].scale, 1e-3);
            // Nothing crosses the margins.
            EXPECT_GE(placed[i].rect.x, 10 - 1e-3);
            EXPECT_LE(placed[i].rect.x + placed[i].rect.width, c.width - 10 + 1e-3);
        }
        EXPECT_NEAR(layout.Bottom(), c.bottom, 1e-3);
    }
}

TEST(ReflowLayoutTest, LaterFlowsGoOnBelowAndTheHelpersKeepTheirBounds) {
    ReflowLayout layout(360, 20, 10, 10);
    layout.Block({100, 50});
    layout.Skip(30);
    // The first block ends at 70, the skip moves that to 100 and the gap starts this line at 110;
    // its height of 40 ends it at 150.
    const auto next = layout.Block({100, 40});
    EXPECT_NEAR(next.rect.y, 20 + 50 + 30 + 10, 1e-3) << "a gap between lines, the skip on top";
    EXPECT_NEAR(layout.Bottom(), 150, 1e-3);

    EXPECT_EQ(ReflowLayout::Fit(100, 200), 1);
    EXPECT_NEAR(ReflowLayout::Fit(400, 200), 0.5f, 1e-6);
    EXPECT_EQ(ReflowLayout::Fit(0, 200), 1) << "nothing to fit divides by nothing";
    EXPECT_EQ(ReflowLayout::Columns(692, 96, 112, 6), 6);
    EXPECT_EQ(ReflowLayout::Columns(340, 96, 112, 6), 3);
    EXPECT_EQ(ReflowLayout::Columns(50, 96, 112, 6), 1) << "at least one";
    EXPECT_EQ(ReflowLayout::Columns(5000, 96, 112, 6), 6) << "at most the count";
    // A degenerate width keeps its margins inside it.
    ReflowLayout tiny(8, 0, 10, 10);
    // Two margins of 10 would leave 8 - 20 = -12, which must not come out as a width.
    EXPECT_GE(tiny.Inner(), 0);
}

}  // namespace
