#pragma once
// The operating system's real-time clock.

#include <cstdint>

#include "platform/Clock.h"

namespace Platform {

class SystemClock : public Clock {
public:
    int64_t Now() const override;
};

}  // namespace Platform
