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
// so the last few answers are kept, each for its stamp in its zone.
class KnownDays {
public:
    template <class F>
    int64_t Get(int64_t _stamp, F&& compute) {
        const char* tz = std::getenv("TZ");
        const std::string_view zone = tz ? tz : "\n";  // unset differs from every value
        for (const Day& day : days)
            if (day.known && day.stamp == _stamp && day.zone == zone) return day.start;
        Day& day = days[next];
        next = (next + 1) % days.size();
        day = Day{_stamp, compute(_stamp), std::string(zone), true};
        return day.start;
    }

private:
    struct Day {
        int64_t stamp = 0;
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
    return last.Get(_stamp, [](int64_t s) { return LocalMidnight(LocalParts(s)); });
}

int64_t DailyRaceCalendar::StartOfNextDay(int64_t _stamp) {
    thread_local KnownDays last;
    return last.Get(_stamp, [](int64_t s) {
        std::tm day = LocalParts(s);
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
