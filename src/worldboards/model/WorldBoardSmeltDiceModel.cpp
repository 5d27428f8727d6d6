/*
 * Sets up the board, lets the caller store a face on the rewards of a tile, and pays completed
 * rewards with it.
 */
#include "worldboards/model/WorldBoardSmeltDiceModel.h"

namespace App {

void WorldBoardSmeltDiceModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, -1, false, true, false);
    ResetRewards(RewardType::DICE_GET_INC);
    Notify();
}

void WorldBoardSmeltDiceModel::CollectReward(int32_t _index) { PayCollected(CompletedBy(_index), true); }

void WorldBoardSmeltDiceModel::UpdateExtraData(int32_t _index, std::optional<int32_t> _extraData) {
    // An absent face becomes an empty std::any, not a zero.
    SetExtraData(_index, _extraData ? std::any(*_extraData) : std::any());
}

}  // namespace App
