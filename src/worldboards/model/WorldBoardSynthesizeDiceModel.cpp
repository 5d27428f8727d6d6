/*
 * Resets the board, then derives tile faces and reward types from their positions.
 */
#include "worldboards/model/WorldBoardSynthesizeDiceModel.h"

namespace App {

// Tile 5 gives 5 / 2 = 2, so face 3; tile 12 gives 6 % 6 = 0, so face 1 again.
int32_t WorldBoardSynthesizeDiceModel::FaceOfTile(int32_t _index) { return (_index / 2) % 6 + 1; }

void WorldBoardSynthesizeDiceModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, std::nullopt, true, false, true);
    for (size_t i = 0; i < tileMatrix.size(); ++i) tileMatrix[i].value = FaceOfTile(static_cast<int32_t>(i));
    ResetRewards(std::nullopt);
    // Index 4 and everything after it gives DICE_GET_6.
    for (size_t j = 0; j < rewardList.size(); ++j)
        rewardList[j].type = j < 2 ? RewardType::DICE_GET_2 : j < 4 ? RewardType::DICE_GET_4 : RewardType::DICE_GET_6;
    Notify();
}

}  // namespace App
