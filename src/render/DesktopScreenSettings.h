#pragma once
// The screen set-up on the desktop: the game asks for its view size, full screen, no sleep and a frame
// cap when it starts, before the window exists. The asks are kept and shape the window when it opens:
// the size is fitted into the display keeping the game's shape (a 1280-pixel-tall window would not fit
// most laptop screens), and the game opens in a window because desktop players expect one (F11 gives
// full screen).

#include <cstdint>

#include "platform/ScreenSettings.h"
#include "render/Window.h"

namespace Render {

class DesktopScreenSettings : public Platform::ScreenSettings {
public:
    // --- Platform::ScreenSettings ---
    void SetResolution(int32_t width, int32_t height, bool fullScreen) override;
    void SetNeverSleep(bool neverSleep) override { keepAwake = neverSleep; }
    void SetTargetFrameRate(int32_t framesPerSecond) override { frameRate = framesPerSecond; }
    void SetMultiTouchEnabled(bool enabled) override {}

    // --- Window ---
    // The window options with the asks applied, for a display of the given usable size in screen
    // points (0 when unknown).
    WindowOptions Apply(WindowOptions options, int32_t displayWidth, int32_t displayHeight) const;
    // Apply for the main display's usable area (SDL video must be running).
    WindowOptions ApplyToMainDisplay(WindowOptions options) const;
    bool KeepAwake() const { return keepAwake; }

private:
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameRate = 0;
    bool keepAwake = false;
};

}  // namespace Render
