#include "core/TimeUtils.h"

#include <cmath>
#include <ctime>

namespace Mirel_Utils {

namespace {

// Far beyond any date the game meets, and well inside what time_t and the calendar can hold.
constexpr double MAX_STAMP = 1e13;

std::chrono::local_seconds ToLocal(std::time_t instant) {
    std::tm parts{};
    if (!localtime_r(&instant, &parts)) gmtime_r(&instant, &parts);
    using namespace std::chrono;
    const year_month_day date{year{parts.tm_year + 1900}, month{static_cast<unsigned>(parts.tm_mon + 1)},
                              day{static_cast<unsigned>(parts.tm_mday)}};
    return local_days{date} + hours{parts.tm_hour} + minutes{parts.tm_min} + seconds{parts.tm_sec};
}

}  // namespace

std::chrono::local_seconds TimeUtils::UnixTimeStampToDateTime(double unixTimeStamp) {
    double whole = std::isfinite(unixTimeStamp) ? std::floor(unixTimeStamp) : 0.0;
    whole = std::fmax(-MAX_STAMP, std::fmin(MAX_STAMP, whole));
    return ToLocal(static_cast<std::time_t>(whole));
}

int64_t TimeUtils::DateTimeToUnixTimeStamp(std::chrono::local_seconds _dateTime) {
    const std::chrono::seconds span = _dateTime - ToLocal(0);
    // Wraps past 2038 like every other 32-bit stamp of the saves.
    return static_cast<int32_t>(span.count());
}

std::chrono::local_seconds TimeUtils::DatePart(std::chrono::local_seconds _dateTime) {
    return std::chrono::floor<std::chrono::days>(_dateTime);
}

}  // namespace Mirel_Utils
