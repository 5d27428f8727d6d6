/*
 * Activates the resolution presenter with a recording screen service and checks the size, frame
 * rate and touch settings it asks for; a last test runs it with no such service.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShellScene.h"
#include "platform/HeadlessScreenSettings.h"
#include "shell/ScreenResolutionPresenter.h"

namespace {

TEST(ScreenResolutionPresenterTest, AsksForTheTargetSizeInWholePixelsAtSixtyFramesAndSingleTouch) {
    const struct {
        const char* what;
        float width;
        float height;
        int32_t expectedWidth;
        int32_t expectedHeight;
    } cases[] = {
        {"the reference canvas", 720, 1280, 720, 1280},
        {"fractions are rounded", 359.5f, 640.4f, 360, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellTest::ShellScene shell;
        auto screen = std::make_shared<Platform::HeadlessScreenSettings>();
        // The service has to be registered before the canvas is activated, because the requests
        // are made then and read without a frame step.
        shell.scene.services().Set<Platform::ScreenSettings>(screen);
        auto& canvas = shell.scene.CreateObject("Canvas");
        canvas.SetActive(false);
        auto& target = canvas.CreateChild("Target");
        // The offset of 10, 10 must not leak into the size. Width and height are rounded to the
        // nearest pixel: 359.5 gives 360 and 640.4 gives 640.
        target.rect.SetRect(10, 10, c.width, c.height);
        canvas.AddComponent<App::ScreenResolutionPresenter>().target = &target;
        canvas.SetActive(true);

        EXPECT_EQ(screen->width, c.expectedWidth);
        EXPECT_EQ(screen->height, c.expectedHeight);
        EXPECT_TRUE(screen->fullScreen);
        EXPECT_TRUE(screen->neverSleep);
        EXPECT_EQ(screen->targetFrameRate, 60);
        EXPECT_FALSE(screen->multiTouchEnabled);
    }
}

TEST(ScreenResolutionPresenterTest, WithoutScreenSettingsNothingIsAsked) {
    ShellTest::ShellScene shell;
    auto& canvas = shell.scene.CreateObject("Canvas");
    // The canvas is already active, ShellScene registers no screen settings and target is not
    // assigned, so the presenter has to get through its start without any of them.
    EXPECT_NO_THROW(canvas.AddComponent<App::ScreenResolutionPresenter>());
}

}  // namespace
