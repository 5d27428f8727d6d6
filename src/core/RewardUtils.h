#pragma once
// Pays board rewards to the stage being played and answers, per board, whether the current dice
// selection may be placed on a tile. Reads the in-game models of InGameState, so a stage must have
// been prepared.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "stage/model/RewardType.h"

namespace App::Utils {

class RewardUtils {
public:
    RewardUtils() = delete;

    // --- Payment ---
    // Pays every reward in order, each with its sound. extraDataList[i] belongs to rewardList[i]; an
    // extra value of DICE_GET_INC or DICE_GET_FULL that is not an int32_t throws std::bad_any_cast
    // before anything is paid.
    static void PayReward(const std::vector<RewardType>& rewardList,
                          const std::optional<std::vector<std::any>>& extraDataList = std::nullopt);

    // --- Fit tests ---
    static bool IsQuestBoardConsumable(int32_t _index);
    static bool IsDungeonBoardConsumable(int32_t _index);
    static bool IsReinforceBoardConsumable(int32_t _index);
    static bool IsAdventureBoardConsumable(int32_t _index);
    // The tile at line x, place y of the artifact board; false outside the board or with no selection.
    static bool IsArtifactBoardConsumable(int32_t x, int32_t y);

    // --- Hero checks ---
    // Whether the hero's hit points are above the threshold.
    static bool IsValidHp(int32_t threshold);
};

}  // namespace App::Utils
