#pragma once
// The device clock of a headless run: it starts at a given moment and moves with the scene's unscaled
// game time, so hearts refill and days turn by the frames played, however fast the machine steps them.

#include <cmath>
#include <cstdint>

#include "engine/Time.h"
#include "platform/Clock.h"

namespace Platform {

class GameTimeClock : public Clock {
public:
    GameTimeClock(const Engine::Time& time, int64_t start) : time(time), start(start) {}

    int64_t Now() const override { return start + static_cast<int64_t>(std::floor(time.unscaledTime)); }

private:
    const Engine::Time& time;
    int64_t start;
};

}  // namespace Platform
