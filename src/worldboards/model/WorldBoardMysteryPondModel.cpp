/*
 * Starts every tile as an open joker and every reward as DICE_GET_RANDOM, leaving placement and
 * payment to the base class.
 */
#include "worldboards/model/WorldBoardMysteryPondModel.h"

namespace App {

void WorldBoardMysteryPondModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, -1, false, true, false);
    ResetRewards(RewardType::DICE_GET_RANDOM);
    Notify();
}

}  // namespace App
