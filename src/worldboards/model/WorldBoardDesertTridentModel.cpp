/*
 * Starts every tile open as a pair tile, keeping its face because no value is passed, and sets
 * every reward to RANDOM_DICE_TILE.
 */
#include "worldboards/model/WorldBoardDesertTridentModel.h"

namespace App {

void WorldBoardDesertTridentModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, std::nullopt, true, false, true);
    ResetRewards(RewardType::RANDOM_DICE_TILE);
    Notify();
}

}  // namespace App
