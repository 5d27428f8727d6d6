/*
 * Opens the board with joker COIN tiles and pays completed rewards together with the face stored
 * on them, so UpdateExtraData has to run before CollectReward.
 */
#include "worldboards/model/WorldBoardDwarfFactoryModel.h"

namespace App {

void WorldBoardDwarfFactoryModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::COIN, -1, false, true, false);
    ResetRewards(RewardType::DICE_GET_FULL);
    Notify();
}

void WorldBoardDwarfFactoryModel::CollectReward(int32_t _index) { PayCollected(CompletedBy(_index), true); }

void WorldBoardDwarfFactoryModel::UpdateExtraData(int32_t _index, std::optional<int32_t> _extraData) {
    SetExtraData(_index, _extraData ? std::any(*_extraData) : std::any());
}

}  // namespace App
