#pragma once
// The device's wall clock: Unix seconds in universal time. The scene's services hold the clock the game
// reads (scene.services().Set<Platform::Clock>(clock)); without one the system clock is used. Local-time
// conversions belong to the reader, not to the clock.

#include <cstdint>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;

    // Whole seconds since 1970-01-01 00:00 UTC.
    virtual int64_t Now() const = 0;

    // The operating system's clock (a SystemClock), read when the scene's services hold no clock.
    static const Clock& System();
};

}  // namespace Platform
