#pragma once
// What one simulated attempt at a stage left behind: who played which stage on which board, the hero and
// the villain as the battle began, the fight, and what the attempt earned. One line of the simulator's
// raw output (ToLine / FromLine), which the worker processes hand to the one that merges them.

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct StageRecord {
    std::string mode;  // "stage" (an attempt on a prepared save) or "campaign" (a player's road)
    std::string bot;
    int32_t world = 0;
    int32_t stage = 0;
    int64_t board = 0;    // which generated board (per stage runs) or which player (campaign runs)
    int64_t attempt = 0;  // the try on that board, or the player's attempt number
    bool win = false;
    int32_t level = 0;
    int32_t hp = 0;
    int32_t attack = 0;
    int32_t villainHp = 0;
    int32_t villainAttack = 0;
    double villainCooltime = 0;
    int32_t attacks = 0;  // attacks of both fighters in the computed fight
    int64_t coins = 0;     // the player's coins earned by the attempt
    int64_t diamonds = 0;  // the player's diamonds earned by the attempt
    int32_t stageCoins = 0;  // stage coins gathered on the boards (spent ones included)
    int32_t placements = 0;
    int32_t rolls = 0;
    int32_t refused = 0;  // placements the boards did not take although their fit test passed
    std::string worldBoard;  // the world skill board of the stage
    int32_t villainBuff = 0;  // hit points the stage added to the villain (included in villainHp)

    std::string ToLine() const;
    static std::optional<StageRecord> FromLine(const std::string& line);
    friend bool operator==(const StageRecord&, const StageRecord&) = default;
};

}  // namespace App
