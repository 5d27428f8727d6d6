#pragma once
// The number lists read during play ("BASE_ROLL_COUNT_LIST" at every stage entry, "HERO_COOLTIME_LIST"
// at every battle) are checked once, when the settings load, so a missing, malformed or senseless list
// fails the load like any other bad value instead of breaking a stage or a battle later.

#include <cstdint>

namespace App {

class RemoteListCheck {
public:
    static constexpr int32_t kMaxRollCount = 999;
    static constexpr double kMaxCoolTimeSeconds = 3600;

    // Throws RemoteConfigError naming the first list that is missing, not a JSON array of numbers, empty,
    // or holds a value out of its range (rolls 1 to kMaxRollCount; cool times above 0 up to
    // kMaxCoolTimeSeconds).
    static void CheckAll();
    static void CheckRollCounts();
    static void CheckHeroCoolTimes();
};

}  // namespace App
