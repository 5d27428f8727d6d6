#include "economy/model/DailyRaceCalendar.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/CoreSceneFixture.h"

namespace {

using App::DailyRaceCalendar;

// Central European rules written out, so the test does not depend on the machine's zone files.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Local days by the zone's rules, also on the days the clocks change and past 2038.
TEST(DailyRaceCalendarTest, DaysStartAtLocalMidnight) {
    // Stamps stay int64_t, since 2223374400 is above 2147483647, the largest signed 32-bit value.
    // The Berlin rows fix the length of the day: 1711922400 - 1711839600 is 82800 s, 23 hours, and
    // 1730070000 - 1729980000 is 90000 s, 25 hours, so adding 86400 to the start would miss the
    // next midnight.
    struct Case {
        const char* name;
        const char* zone;
        int64_t stamp;
        int64_t dayStart;
        int64_t nextDay;
    } cases[] = {
        {"plain day", "UTC0", 1710072000, 1710028800, 1710115200},
        {"midnight itself starts its day", "UTC0", 1710028800, 1710028800, 1710115200},
        {"one second before midnight", "UTC0", 1710115199, 1710028800, 1710115200},
        {"clocks go forward: a 23-hour day", kBerlin, 1711879200, 1711839600, 1711922400},
        {"clocks go back: a 25-hour day", kBerlin, 1730030400, 1729980000, 1730070000},
        {"past 2038", "UTC0", 2223374400, 2223331200, 2223417600},
        {"past 2038, east of Greenwich", "KST-9", 2223374400, 2223298800, 2223385200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::TimeZone zone(c.zone);
        EXPECT_EQ(DailyRaceCalendar::StartOfDay(c.stamp), c.dayStart);
        EXPECT_EQ(DailyRaceCalendar::StartOfNextDay(c.stamp), c.nextDay);
    }
}

// The clock running through a day, second after second, as the views ask each frame: every stamp of the
// day answers its day's midnights, also on the days the clocks change, and also when the zone changes
// between two asks within the same day.
TEST(DailyRaceCalendarTest, EveryStampOfADayAnswersThatDaysMidnights) {
    struct Case {
        const char* name;
        const char* zone;
        int64_t dayStart;
        int64_t nextDay;
    } cases[] = {
        {"plain day", "UTC0", 1710028800, 1710115200},
        {"clocks go forward: a 23-hour day", kBerlin, 1711839600, 1711922400},
        {"clocks go back: a 25-hour day", kBerlin, 1729980000, 1730070000},
        {"east of Greenwich", "KST-9", 2223298800, 2223385200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::TimeZone zone(c.zone);
        for (int64_t stamp = c.dayStart; stamp < c.nextDay; stamp += 61) {
            ASSERT_EQ(DailyRaceCalendar::StartOfDay(stamp), c.dayStart) << stamp;
            ASSERT_EQ(DailyRaceCalendar::StartOfNextDay(stamp), c.nextDay) << stamp;
        }
        EXPECT_EQ(DailyRaceCalendar::StartOfDay(c.dayStart - 1), DailyRaceCalendar::StartOfDay(c.dayStart - 86400 / 2));
        EXPECT_EQ(DailyRaceCalendar::StartOfNextDay(c.dayStart - 1), c.dayStart);
        EXPECT_EQ(DailyRaceCalendar::StartOfDay(c.nextDay), c.nextDay);
    }
    // The same stamps in two zones, one after the other: each zone's own midnight.
    const int64_t noon = 1710072000;
    for (int round = 0; round < 2; ++round) {
        {
            CoreTest::TimeZone zone("UTC0");
            EXPECT_EQ(DailyRaceCalendar::StartOfDay(noon + round), 1710028800);
        }
        {
            CoreTest::TimeZone zone("KST-9");
            EXPECT_EQ(DailyRaceCalendar::StartOfDay(noon + round), 1710028800 - 9 * 3600);
        }
    }
}

TEST(DailyRaceCalendarTest, ARaceRenewsAtTheFirstCheckAfterLocalMidnight) {
    // The calendar day counts, not the age. Berlin's midnight is 1711839600, so at 1711839630 a
    // race only 90 s old is already due.
    struct Case {
        const char* name;
        const char* zone;
        int64_t published;
        int64_t now;
        bool renews;
    } cases[] = {
        {"never published", "UTC0", -1, 1710072000, true},
        {"published this morning", "UTC0", 1710036000, 1710072000, false},
        {"published at 23:59, a minute later", kBerlin, 1711839540, 1711839630, true},
        {"published at 23:59, seconds before midnight", kBerlin, 1711839540, 1711839599, false},
        {"published yesterday, past 2038", "UTC0", 2223374400 - 86400, 2223374400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTest::TimeZone zone(c.zone);
        App::DailyRaceData race;
        race.publishDate = c.published;
        race.currentProgress = 3;
        race.maskAcceptReward = 5;
        race.lastClearDate = 12;
        EXPECT_EQ(DailyRaceCalendar::NeedsRenewal(race, c.now), c.renews);
        // Called for the rows that are not due as well: Renewed resets without asking
        // NeedsRenewal, so that check is up to the caller.
        const App::DailyRaceData renewed = DailyRaceCalendar::Renewed(race, c.now);
        EXPECT_EQ(renewed.publishDate, c.now);
        EXPECT_EQ(renewed.currentProgress, 0);
        EXPECT_EQ(renewed.maskAcceptReward, 0);
        EXPECT_EQ(renewed.lastClearDate, 12);
    }
}

TEST(DailyRaceCalendarTest, TheCountdownReadsHoursMinutesAndSeconds) {
    CoreTest::TimeZone zone(kBerlin);
    struct Case {
        const char* name;
        int64_t published;
        int64_t seen;
        std::string shown;
    } cases[] = {
        // 10:00 and 22:30:15 local on a plain day (2024-03-10).
        {"evening of a plain day", 1710061200, 1710106215, "01:29:45"},
        // 00:30 and 23:30 local on 2024-10-27, the 25-hour day: half an hour is left, not an hour and a half.
        {"evening of the day the clocks go back", 1729981800, 1730068200, "00:30:00"},
        {"already past", 1710061200, 1710115200 + 5, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last row the next midnight is 1710111600 and the time seen is 1710115205, so
        // -3605 goes in and zeros have to come out.
        EXPECT_EQ(DailyRaceCalendar::FormatRemaining(DailyRaceCalendar::StartOfNextDay(c.published) - c.seen), c.shown);
    }
}

}  // namespace
