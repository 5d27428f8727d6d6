#pragma once
// The desktop's vibration: a short sideways shake of the whole picture. The window reads the offset
// each frame while the shake lasts.

#include <cstdint>

#include "engine/Geometry.h"
#include "platform/Vibration.h"

namespace Render {

class ScreenShake : public Platform::Vibration {
public:
    static constexpr double kDuration = 0.3;
    static constexpr float kAmplitude = 10;  // reference pixels

    // --- Vibration ---
    void Vibrate() override;

    // --- Playing ---
    // Moves the shake's clock on by real seconds.
    void Advance(double seconds);
    bool IsShaking() const { return remaining > 0; }
    // Where the picture is drawn now, in reference pixels: a fading oscillation.
    Engine::Vec2 Offset() const;

private:
    double remaining = 0;
};

}  // namespace Render
