#pragma once
// The local calendar days the daily race lives in. Stamps are Unix seconds (UTC) in 64 bits; the day is
// the device's local day, found through the time zone's rules, so a summer-time change and dates past
// 2038 fall on their true midnights.

#include <cstdint>
#include <string>

#include "economy/model/DailyRaceData.h"

namespace App {

class DailyRaceCalendar {
public:
    // --- Days ---
    // The stamp of local midnight starting the day the stamp falls on.
    static int64_t StartOfDay(int64_t _stamp);
    // The stamp of local midnight ending the day the stamp falls on (23, 24 or 25 hours later).
    static int64_t StartOfNextDay(int64_t _stamp);

    // --- Renewal ---
    // A race never published, or published before today's local midnight, is over.
    static bool NeedsRenewal(const DailyRaceData& _race, int64_t _now);
    // The race begun now: no progress, no claims; lastClearDate is kept.
    static DailyRaceData Renewed(const DailyRaceData& _race, int64_t _now);

    // --- Countdown ---
    // Hours, minutes and seconds of a span, two digits each ("01:29:45"); whole days are dropped and a
    // span already past reads "00:00:00".
    static std::string FormatRemaining(int64_t _seconds);
};

}  // namespace App
