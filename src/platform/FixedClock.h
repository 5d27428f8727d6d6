#pragma once
// A clock that stands still until told otherwise, for tests and replays.

#include <cstdint>

#include "platform/Clock.h"

namespace Platform {

class FixedClock : public Clock {
public:
    explicit FixedClock(int64_t now = 0) : now(now) {}

    int64_t Now() const override { return now; }

    // --- Moving the clock ---
    void Set(int64_t value) { now = value; }
    void Advance(int64_t seconds) { now += seconds; }

private:
    int64_t now;
};

}  // namespace Platform
