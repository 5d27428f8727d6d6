/*
 * Checks how a requested resolution and frame rate are turned into window options, given the size
 * of the display.
 */
#include <gtest/gtest.h>

#include "render/DesktopScreenSettings.h"

namespace {

TEST(DesktopScreenSettingsTest, TheAskedSizeIsFittedIntoTheDisplayKeepingItsShape) {
    struct Row {
        const char* what;
        int32_t displayWidth, displayHeight;
        int expectedWidth, expectedHeight;
    } rows[] = {
        {"a tall display takes the size as asked", 2160, 3840, 720, 1280},
        {"a laptop display shrinks it to nine tenths of its height", 1920, 1080, 547, 972},
        {"a narrow display shrinks it by its width", 600, 3000, 540, 960},
        {"an unknown display takes the size as asked", 0, 0, 720, 1280},
    };
    // The limit is nine tenths of the display in each direction, and the tighter one sets the
    // scale. For 1920x1080 the height is 972 and the width 720 * 972 / 1280 = 546.75, rounded to
    // 547. For 600x3000 the width is 540 and the height 960. The tall display would have room for
    // more, but the size is never scaled up.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Render::DesktopScreenSettings settings;
        settings.SetResolution(720, 1280, true);
        const auto options = settings.Apply({}, row.displayWidth, row.displayHeight);
        EXPECT_EQ(options.width, row.expectedWidth);
        EXPECT_EQ(options.height, row.expectedHeight);
        EXPECT_FALSE(options.fullscreen);  // desktop players start in a window
    }
}

TEST(DesktopScreenSettingsTest, NothingAskedKeepsTheWindowDefaults) {
    Render::DesktopScreenSettings settings;
    const Render::WindowOptions defaults;
    const auto options = settings.Apply(defaults, 1920, 1080);
    EXPECT_EQ(options.width, defaults.width);
    EXPECT_EQ(options.height, defaults.height);
    EXPECT_EQ(options.maxFramesPerSecond, defaults.maxFramesPerSecond);

    // Without a resolution request, only the frame rate may differ from the defaults.
    settings.SetTargetFrameRate(30);
    EXPECT_EQ(settings.Apply(defaults, 1920, 1080).maxFramesPerSecond, 30);
    settings.SetTargetFrameRate(0);  // no cap asked: the window keeps its own
    EXPECT_EQ(settings.Apply(defaults, 1920, 1080).maxFramesPerSecond, defaults.maxFramesPerSecond);
}

}  // namespace
