#pragma once
// Brings a loaded save back into what the game can reach, for documents edited by hand or left by a
// broken clock: stage counts of 0 or more for every world, holdings of 0 or more, and hearts that
// refill. Each operation returns whether it changed anything, so the loader can write the mended
// fields back once.

#include <cstdint>

namespace App {

class UserState;

class SaveDataClamp {
public:
    // Negative stage counts become 0, and the list grows to one count per world.
    static bool ClampStageCounts(UserState& user, int32_t worldCount);
    // Negative credit, diamonds, items and tickets become 0.
    static bool ClampHoldings(UserState& user);
    // Below the full count the refill must run, and its due time may lie no further ahead than a full
    // refill takes (MAX_HEART refresh times): otherwise the next charge comes one refresh time from now.
    // At the full count no refill runs.
    static bool ClampHearts(UserState& user, int64_t now, int32_t refreshSeconds);
};

}  // namespace App
