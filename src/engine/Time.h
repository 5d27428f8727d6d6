#pragma once
// The game clock of one scene: frame count, the last frame's delta, game time (scaled by timeScale,
// which the battle speed sets) and unscaled time. Advanced only by the frame loop.

#include <cstdint>

namespace Engine {

struct Time {
    int64_t frameCount = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
};

}  // namespace Engine
