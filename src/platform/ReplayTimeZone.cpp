/*
 * Overrides any inherited TZ value and has the C library reread it.
 */
#include "platform/ReplayTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace Platform {

void ReplayTimeZone::Pin() {
    ::setenv("TZ", ZONE, 1);
    ::tzset();
}

}  // namespace Platform
