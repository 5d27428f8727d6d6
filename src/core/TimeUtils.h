#pragma once
// Conversions between Unix seconds and the device's local date and time. Both directions measure from
// 1970-01-01 00:00 universal time seen in local time, so a stamp and its local date agree with the game's
// clock (AppState::GetCurrentTimeStamp). Whole seconds are truncated to 32 bits, as every saved time is.

#include <chrono>
#include <cstdint>

namespace Mirel_Utils {

class TimeUtils {
public:
    // --- Conversions ---
    // 1970-01-01 00:00 UTC plus the given seconds, in local time (fractions of a second are dropped).
    static std::chrono::local_seconds UnixTimeStampToDateTime(double unixTimeStamp);
    // Seconds from 1970-01-01 00:00 UTC seen in local time to the given local time, truncated toward zero
    // to a 32-bit signed integer.
    static int64_t DateTimeToUnixTimeStamp(std::chrono::local_seconds _dateTime);

    // --- Local calendar ---
    // Local midnight of the day the date and time falls on.
    static std::chrono::local_seconds DatePart(std::chrono::local_seconds _dateTime);
};

}  // namespace Mirel_Utils
