#pragma once
// Pays board rewards to the stage being played and answers, per board, whether the current dice
// selection may be placed on a tile. Reads the in-game models of InGameState, so a stage must have
// been prepared.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "stage/model/RewardType.h"

#include "stage/model/DiceTableModel.h"

namespace App {
class DiceSelection;
struct DiceTileInfo;
}  // namespace App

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
    // What a tile of the quest or dungeon board asks of the dice selection. The board's fit test is its
    // need met by the selection, so a look at many selections reads each tile once.
    struct GridTileNeed {
        int32_t value = 0;
        bool isDouble = false;
        bool isJocker = false;
    };
    // None when the tile takes no die whatever the selection (used up, collected, a gap, outside the board).
    static std::optional<GridTileNeed> QuestBoardNeed(int32_t _index);
    static std::optional<GridTileNeed> DungeonBoardNeed(int32_t _index);
    static bool IsNeedMet(const GridTileNeed& _need, const DiceTableModel& _table);
    // The same with the table's selection read beforehand (DiceTableModel::ReadSelection).
    static bool IsNeedMet(const GridTileNeed& _need, const DiceTableModel::SelectionRead& _selection);
    // The artifact tile's rule for a selection (the tile free, the selection not empty).
    static bool ArtifactTileTakes(const DiceTileInfo& _tile, const DiceSelection& _selection);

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
