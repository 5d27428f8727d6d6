#pragma once
// A short scripted play of one stage on the real game objects, for the headless command line: prepare
// world 0's current stage, roll, place dice on the quest board the way a careful player would, collect
// what the completed rewards pay, and report each step. `diceworlds --headless` without --autoplay
// shows it; the autoplay bot plays through the pages instead.

#include <cstdint>
#include <ostream>

namespace App {

class HeadlessGame;

struct DemoResult {
    int32_t rolls = 0;
    int32_t placements = 0;
    int32_t storeNotifications = 0;  // deliveries of the in-game store, at most one per frame
    int32_t framesWithChanges = 0;
    int32_t level = 0;
    int32_t attack = 0;
    int32_t hp = 0;
    int32_t credit = 0;
};

class HeadlessDemo {
public:
    static DemoResult PlayStage(HeadlessGame& game, int32_t world, std::ostream& out);
};

}  // namespace App
