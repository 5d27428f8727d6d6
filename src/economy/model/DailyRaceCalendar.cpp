#include "economy/model/DailyRaceCalendar.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace App {

namespace {

std::tm LocalParts(int64_t stamp) {
    const std::time_t instant = static_cast<std::time_t>(stamp);
    std::tm parts{};
    if (!localtime_r(&instant, &parts)) gmtime_r(&instant, &parts);
    return parts;
}

// Local midnight of the given calendar day (the day may run past the month; mktime carries it over).
// A zone whose clocks jump over midnight starts that day at the first instant that exists.
int64_t LocalMidnight(std::tm day) {
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

// The views ask for the same few days many times a frame and mktime reads the time-zone file each time,
// so the last few answers are kept, each for its calendar day in its zone: a midnight depends on the
// stamp's local date alone, and the clock moving on within a day needs no mktime. The last stamp asked
// for each day is kept too, for the calls that repeat it (no conversion at all then).
class KnownDays {
public:
    template <class F>
    int64_t Get(int64_t _stamp, F&& midnightOf) {
        const char* tz = std::getenv("TZ");
        const std::string_view zone = tz ? tz : "\n";  // unset differs from every value
        for (Day& day : days)
            if (day.known && day.stamp == _stamp && day.zone == zone) return day.start;
        const std::tm parts = LocalParts(_stamp);
        for (Day& day : days)
            if (day.known && day.year == parts.tm_year && day.month == parts.tm_mon && day.mday == parts.tm_mday &&
                day.zone == zone) {
                day.stamp = _stamp;
                return day.start;
            }
        Day& day = days[next];
        next = (next + 1) % days.size();
        day = Day{_stamp, parts.tm_year, parts.tm_mon, parts.tm_mday, midnightOf(parts), std::string(zone), true};
        return day.start;
    }

private:
    struct Day {
        int64_t stamp = 0;
        int year = 0;
        int month = 0;
        int mday = 0;
        int64_t start = 0;
        std::string zone;
        bool known = false;
    };
    std::array<Day, 4> days;
    size_t next = 0;
};

}  // namespace

int64_t DailyRaceCalendar::StartOfDay(int64_t _stamp) {
    thread_local KnownDays last;
    return last.Get(_stamp, [](const std::tm& parts) { return LocalMidnight(parts); });
}

int64_t DailyRaceCalendar::StartOfNextDay(int64_t _stamp) {
    thread_local KnownDays last;
    return last.Get(_stamp, [](std::tm day) {
        day.tm_mday += 1;
        return LocalMidnight(day);
    });
}

bool DailyRaceCalendar::NeedsRenewal(const DailyRaceData& _race, int64_t _now) {
    return _race.publishDate < 0 || _race.publishDate < StartOfDay(_now);
}

DailyRaceData DailyRaceCalendar::Renewed(const DailyRaceData& _race, int64_t _now) {
    DailyRaceData race = _race;
    race.currentProgress = 0;
    race.maskAcceptReward = 0;
    race.maskAcceptRewardAd = 0;
    race.publishDate = _now;
    return race;
}

std::string DailyRaceCalendar::FormatRemaining(int64_t _seconds) {
    if (_seconds < 0) _seconds = 0;
    const int64_t inDay = _seconds % 86400;
    return fmt::format("{:02}:{:02}:{:02}", inDay / 3600, inDay % 3600 / 60, inDay % 60);
}

}  // namespace App
