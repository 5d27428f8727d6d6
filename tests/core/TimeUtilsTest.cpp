/*
 * Checks the conversion between Unix stamps and local dates, the cut to local midnight, and
 * AppState's device clock, which has to agree with it. The results depend on the time zone in
 * force, so each case sets a CoreTest::TimeZone before converting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "core/CoreSceneFixture.h"
#include "core/TimeUtils.h"

namespace {

using Mirel_Utils::TimeUtils;
using namespace std::chrono;

constexpr int64_t kNoon = CoreTest::kNoon;  // 2024-03-10 12:00:00 UTC
constexpr int64_t kMidnight = 1710028800;   // 2024-03-10 00:00:00 UTC
constexpr int64_t kJuly = 1720000800;       // 2024-07-03 10:00:00 UTC

// Builds a wall-clock time with no zone attached, so the expected values below don't pass through
// the conversion under test.
local_seconds Local(year_month_day date, int h, int m = 0, int s = 0) {
    return local_days{date} + hours{h} + minutes{m} + seconds{s};
}

TEST(TimeUtilsTest, StampsBecomeLocalDatesAndBack) {
    // The way back has its own column because the round trip isn't always the identity: 0.9
    // seconds are lost, a July stamp in a summer-time zone gains 3600, and 2^31 comes back as
    // -2^31.
    struct Case {
        std::string name;
        const char* zone;
        double stamp;
        local_seconds local;
        int64_t back;
    } cases[] = {
        {"utc", "UTC", double(kNoon), Local(2024y / 3 / 10, 12), kNoon},
        {"fractions are dropped", "UTC", kNoon + 0.9, Local(2024y / 3 / 10, 12), kNoon},
        {"epoch", "UTC", 0, Local(1970y / 1 / 1, 0), 0},
        {"fixed offset", "JST-9", double(kNoon), Local(2024y / 3 / 10, 21), kNoon},
        {"before the epoch", "JST-9", -3600, Local(1970y / 1 / 1, 8), -3600},
        // Measured from 1970-01-01 seen in local time: summer time, unknown in January, adds its hour.
        {"summer time", "EST5EDT,M3.2.0,M11.1.0", double(kJuly), Local(2024y / 7 / 3, 6), kJuly + 3600},
        {"winter time", "EST5EDT,M3.2.0,M11.1.0", double(kNoon - 86400 * 30), Local(2024y / 2 / 9, 7),
         kNoon - 86400 * 30},
        // Whole seconds are kept in 32 bits, like every saved stamp.
        {"past 2038 wraps", "UTC", 2147483648.0, Local(2038y / 1 / 19, 3, 14, 8), -2147483648LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zones use the POSIX sign, where JST-9 is nine hours ahead of UTC: noon UTC becomes
        // 21:00. The object has to live through both conversions, since each reads the zone.
        CoreTest::TimeZone zone(c.zone);
        const local_seconds local = TimeUtils::UnixTimeStampToDateTime(c.stamp);
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(TimeUtils::DateTimeToUnixTimeStamp(local), c.back);
    }
}

TEST(TimeUtilsTest, DatePartIsLocalMidnight) {
    struct Case {
        const char* zone;
        int64_t stamp;
        int64_t dayStart;
    } cases[] = {
        {"UTC", kNoon, kMidnight},
        {"UTC", kMidnight, kMidnight},
        {"UTC", kMidnight - 1, kMidnight - 86400},
        // 2024-03-10 20:00 UTC is already the 11th in Tokyo, whose midnight was 15:00 UTC.
        {"JST-9", kMidnight + 20 * 3600, kMidnight + 15 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.stamp));
        CoreTest::TimeZone zone(c.zone);
        // One second before midnight is 23:59:59 of the previous day, so its day starts a full
        // 86400 seconds earlier, while midnight itself stays where it is.
        const auto day = TimeUtils::DatePart(TimeUtils::UnixTimeStampToDateTime(double(c.stamp)));
        EXPECT_EQ(TimeUtils::DateTimeToUnixTimeStamp(day), c.dayStart);
    }
}

TEST(TimeUtilsTest, DeviceClockOfTheStoresFollowsTheSameRule) {
    CoreTest::CoreScene world;
    // The stamp must not shift with the zone. This zone has no summer time, so the July reading
    // comes back without the extra hour seen in the first test.
    CoreTest::TimeZone zone("JST-9");
    EXPECT_EQ(App::AppState::DeviceClock(), kNoon);
    world.clock->Set(kJuly);
    EXPECT_EQ(App::AppState::DeviceClock(), kJuly);
}

}  // namespace
