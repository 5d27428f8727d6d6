/*
 * Keeps the requested size and frame rate and writes them into window options, scaled down when
 * the display is too small.
 */
#include "render/DesktopScreenSettings.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace Render {

namespace {
// Room left for the desktop's panels and the window's title bar.
constexpr float DISPLAY_SHARE = 0.9f;
}  // namespace

void DesktopScreenSettings::SetResolution(int32_t w, int32_t h, bool fullScreen) {
    width = w;
    height = h;
}

WindowOptions DesktopScreenSettings::Apply(WindowOptions options, int32_t displayWidth, int32_t displayHeight) const {
    if (width > 0 && height > 0) {
        // The smaller of the two ratios scales both sides, and the 1 in the minimum keeps a small
        // request from growing. A 720x1280 request on a 1440x900 area gives min(1, 1.8, 0.633), so
        // the window is 456x810.
        float scale = 1;
        if (displayWidth > 0 && displayHeight > 0)
            scale = std::min({1.0f, DISPLAY_SHARE * displayWidth / width, DISPLAY_SHARE * displayHeight / height});
        options.width = std::max(1, static_cast<int>(std::lround(width * scale)));
        options.height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
    if (frameRate > 0) options.maxFramesPerSecond = frameRate;
    return options;
}

WindowOptions DesktopScreenSettings::ApplyToMainDisplay(WindowOptions options) const {
    SDL_Rect usable{0, 0, 0, 0};
    // A failed query gives 0x0, which makes Apply keep the requested size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    return Apply(std::move(options), usable.w, usable.h);
}

}  // namespace Render
