#pragma once
// The screen the game is shown on: its size, whether it may sleep, the frame-rate cap and multi-touch.
// Injected through the scene's services (scene.services()); on the desktop the window is sized instead
// of the display, and HeadlessScreenSettings only records what was asked.

#include <cstdint>

namespace Platform {

class ScreenSettings {
public:
    virtual ~ScreenSettings() = default;

    // --- Screen ---
    // The game's view size in whole pixels; fullScreen asks for the whole display where there is one.
    virtual void SetResolution(int32_t width, int32_t height, bool fullScreen) = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    // 0 or less lifts the cap.
    virtual void SetTargetFrameRate(int32_t framesPerSecond) = 0;
    virtual void SetMultiTouchEnabled(bool enabled) = 0;
};

}  // namespace Platform
