/*
 * Reads the operating system's clock in whole seconds since the Unix epoch, through one shared
 * instance.
 */
#include "platform/SystemClock.h"

#include <chrono>

namespace Platform {

int64_t SystemClock::Now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const Clock& Clock::System() {
    static const SystemClock systemClock;
    return systemClock;
}

}  // namespace Platform
