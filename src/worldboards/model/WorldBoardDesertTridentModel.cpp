#include "worldboards/model/WorldBoardDesertTridentModel.h"

namespace App {

void WorldBoardDesertTridentModel::ResetBoard() {
    if (!Subject) Subject = std::make_shared<Rx::Subject<Rx::Unit>>();
    ResetTiles(DiceTileType::DICE, std::nullopt, true, false, true);
    ResetRewards(RewardType::RANDOM_DICE_TILE);
    Notify();
}

}  // namespace App
