/*
 * Plays a fading sideways shake that restarts in full on each Vibrate and runs down with Advance.
 */
#include "render/ScreenShake.h"

#include <algorithm>
#include <cmath>

namespace Render {

void ScreenShake::Vibrate() { remaining = kDuration; }

void ScreenShake::Advance(double seconds) { remaining = std::max(0.0, remaining - std::max(seconds, 0.0)); }

Engine::Vec2 ScreenShake::Offset() const {
    if (remaining <= 0) return {0, 0};
    const double elapsed = kDuration - remaining;
    const double fade = remaining / kDuration;
    // About five swings over the shake, dying away.
    const double swing = std::sin(elapsed / kDuration * 2 * 3.14159265358979 * 5);
    // With 0.285 seconds remaining, fade is 0.95 and swing is 1, giving 9.5 pixels.
    return {static_cast<float>(kAmplitude * fade * swing), 0};
}

}  // namespace Render
