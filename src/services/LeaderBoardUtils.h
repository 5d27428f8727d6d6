#pragma once
// The world leaderboards ("World_1".."World_3" for worlds 0..2). On the desktop they are kept locally
// with the device preferences in the user data folder: each board keeps the best score reported.
// A score is a world's stage count, which the saves keep: a new best is written to the disk with the
// next preference written or when the game pauses or quits, and one lost with the process is reported
// again from the saved stage counts when they load.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

class LeaderBoardUtils {
public:
    static constexpr int32_t BOARD_COUNT = 3;
    static constexpr const char* SCORE_KEY_PREFIX = "LEADER_BOARD_";

    LeaderBoardUtils() = delete;

    // --- Scores ---
    // Reports a score to the world's board; the board keeps the higher of it and its best. Worlds
    // without a board report nothing.
    static void UpdateWorldBoardScore(int32_t world, int32_t score);
    // Reports each world's saved stage count (index = world) that has passed the first stage.
    static void ReportStageCounts(const std::vector<int32_t>& stageCountList);
    // The best score of a board; none before its first report.
    static std::optional<int32_t> BestScore(const std::string& board);

    // --- Boards ---
    // "World_1" for world 0 and so on; none for a world without a board.
    static std::optional<std::string> BoardName(int32_t world);
};

}  // namespace App
