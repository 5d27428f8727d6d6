/*
 * Checks that a vibration moves the picture only sideways, within its amplitude, and ends exactly
 * where it began, and that a shifted viewport carries such an offset to the screen without
 * changing scale or size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/ScreenShake.h"
#include "render/Viewport.h"

namespace {

TEST(ScreenShakeTest, AVibrationShakesThePictureSidewaysAndSettlesBackInPlace) {
    Render::ScreenShake shake;
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), (Engine::Vec2{0, 0}));

    shake.Vibrate();
    float widest = 0;
    // The cap of 60 frames, one second, makes a shake that never settles fail below instead of
    // looping forever.
    for (int frame = 0; frame < 60 && shake.IsShaking(); ++frame) {
        shake.Advance(1.0 / 60);
        const Engine::Vec2 offset = shake.Offset();
        EXPECT_EQ(offset.y, 0);
        EXPECT_LE(std::abs(offset.x), Render::ScreenShake::kAmplitude);
        widest = std::max(widest, std::abs(offset.x));
    }
    EXPECT_GT(widest, Render::ScreenShake::kAmplitude / 3) << "a player sees it";
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), (Engine::Vec2{0, 0}));

    // A second vibration during a shake starts it over rather than adding up.
    shake.Vibrate();
    shake.Advance(0.1);
    shake.Vibrate();
    // Without a restart the shake would now be 0.09 s past its duration and over; restarted, it
    // has 0.01 s left.
    shake.Advance(Render::ScreenShake::kDuration - 0.01);
    EXPECT_TRUE(shake.IsShaking());
}

TEST(ScreenShakeTest, AShiftedViewportMovesThePictureByReferencePixels) {
    const Render::Viewport view(360, 640);
    const Render::Viewport moved = view.Shifted({10, 0});
    // At 360 pixels for a 720 wide layout the scale is 0.5, so 10 reference pixels become 5.
    EXPECT_FLOAT_EQ(moved.ToPixels(Engine::Vec2{0, 0}).x - view.ToPixels(Engine::Vec2{0, 0}).x, 5);
    EXPECT_FLOAT_EQ(moved.Scale(), view.Scale());
    EXPECT_FLOAT_EQ(moved.Area().width, view.Area().width);
}

}  // namespace
