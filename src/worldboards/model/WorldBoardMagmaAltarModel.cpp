/*
 * Resets to joker tiles and replaces the common reward payment with a villain buff.
 */
#include "worldboards/model/WorldBoardMagmaAltarModel.h"

#include "worldboards/model/IWorldBoardStage.h"

namespace App {

void WorldBoardMagmaAltarModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, -1, false, true, false);
    ResetRewards(RewardType::DICE_GET_RANDOM);
    Notify();
}

void WorldBoardMagmaAltarModel::CollectReward(int32_t) {
    // The face comes from the current selection, so it must still exist here; without one the buff
    // is 0.
    Stage().AddVillainBuff(Stage().FirstSelectedFace().value_or(0));
    Notify();
}

}  // namespace App
