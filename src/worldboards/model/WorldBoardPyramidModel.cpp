/*
 * Keeps the reached tier in level and derives the open tiles from it: limitIndex turns it into a
 * tile count, IsConsumable refuses tiles at or past that count, and ConsumeBoard raises it.
 */
#include "worldboards/model/WorldBoardPyramidModel.h"

#include <algorithm>

namespace App {

int32_t WorldBoardPyramidModel::limitIndex() const {
    if (levelList.empty()) return 0;
    const int32_t last = static_cast<int32_t>(levelList.size()) - 1;
    return levelList[static_cast<size_t>(std::clamp(level, 0, last))];
}

void WorldBoardPyramidModel::ResetBoard() {
    EnsureSubject();
    level = 0;
    ResetTiles(DiceTileType::DICE, std::nullopt, false, false, false);
    ResetRewards(RewardType::CHANCE_1);
    Notify();
}

void WorldBoardPyramidModel::KeepAsBuilt() {
    WorldBoardModel::KeepAsBuilt();
    builtLevel = level;
}

void WorldBoardPyramidModel::PutBackAsBuilt() {
    WorldBoardModel::PutBackAsBuilt();
    level = builtLevel;
}

bool WorldBoardPyramidModel::IsConsumable(int32_t _index) const {
    return _index < limitIndex() && IsFreeAndFits(_index);
}

void WorldBoardPyramidModel::ConsumeBoard(int32_t _index) {
    // Marked here and not through the base method, which would notify before the tier is settled.
    if (IsInside(_index)) tileMatrix[static_cast<size_t>(_index)].isConsumed = true;
    const auto consumed = std::count_if(tileMatrix.begin(), tileMatrix.end(),
                                        [](const DiceTileInfo& t) { return t.isConsumed; });
    // With levelList 3, 5, 6 the third consumed tile opens tiles 3 and 4; filling the last tier
    // moves level past the end, where limitIndex clamps it.
    if (consumed == limitIndex()) ++level;
    Notify();
}

}  // namespace App
