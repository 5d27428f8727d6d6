/*
 * Sets up the board and passes a tile's completed rewards on to the common payout only while the
 * two pairs of values weigh the same.
 */
#include "worldboards/model/WorldBoardScalesOfJusticeModel.h"

namespace App {

void WorldBoardScalesOfJusticeModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, std::nullopt, false, true, false);
    ResetRewards(RewardType::DICE_GET_JOCKER);
    Notify();
}

bool WorldBoardScalesOfJusticeModel::IsBalanced() const {
    // Fewer than four tiles never balance, which also keeps the indexes below in range.
    if (tileMatrix.size() < 4) return false;
    return tileMatrix[0].value + tileMatrix[1].value == tileMatrix[2].value + tileMatrix[3].value;
}

void WorldBoardScalesOfJusticeModel::CollectReward(int32_t _index) {
    PayCollected(IsBalanced() ? CompletedBy(_index) : std::vector<size_t>{}, false);
}

}  // namespace App
