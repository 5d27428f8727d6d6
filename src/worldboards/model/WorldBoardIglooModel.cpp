/*
 * Starts with joker tiles and lets UpdateDiceValue turn the whole board to one face and form;
 * IsEmptyValue tells whether a tile has been used yet.
 */
#include "worldboards/model/WorldBoardIglooModel.h"

#include <algorithm>

namespace App {

void WorldBoardIglooModel::ResetBoard() {
    EnsureSubject();
    ResetTiles(DiceTileType::DICE, -1, false, true, false);
    ResetRewards(RewardType::DICE_GET_JOCKER);
    Notify();
}

void WorldBoardIglooModel::CollectReward(int32_t _index) { PayCollected(CompletedBy(_index), true); }

bool WorldBoardIglooModel::IsEmptyValue() const {
    return std::none_of(tileMatrix.begin(), tileMatrix.end(),
                        [](const DiceTileInfo& t) { return t.isConsumed || t.isCollected; });
}

void WorldBoardIglooModel::UpdateDiceValue(int32_t _value, bool _isDouble) {
    for (DiceTileInfo& tile : tileMatrix) {
        tile.value = _value;
        tile.isDouble = _isDouble;
        tile.isJocker = false;
    }
    // The fit test reads the pair demand from this pattern and not from isDouble, so both must
    // change together.
    doubleTilePattern.assign(tileMatrix.size(), _isDouble);
    Notify();
}

}  // namespace App
