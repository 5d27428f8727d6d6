/*
 * Fills the grid board from the dungeon settings of a world and decides how its tiles are used up.
 * Faces, double pattern and rewards come from BoardPresets and pass through BoardUtils before they
 * land in the shared grid members. Generating and using up a tile both end in a change
 * notification, while copying stays silent.
 */
#include "stage/model/DungeonBoardModel.h"

#include <utility>

#include "stage/model/BoardPresets.h"
#include "stage/model/BoardUtils.h"

namespace App {

namespace {

constexpr const char* kBoard = "DungeonBoardModel";

}  // namespace

DungeonBoardModel::DungeonBoardModel() : GridBoardModel(kBoard) {}

void DungeonBoardModel::GenerateBoard(int32_t _world, int32_t) {
    // The pattern waits in a local until the tiles are made, so an exception from either helper
    // leaves the old tiles and pattern together.
    std::vector<bool> pattern =
        BoardUtils::FlattenPattern(BoardPresets::Require().GetPredefineDungeonMatrix(_world), matrixSize, kBoard);
    tileMatrix = BoardUtils::MakeGridTiles(
        *randomGenerator, BoardPresets::Require().GetPredefineDungeonDiceList(_world), matrixSize, kBoard);
    doubleTilePattern = std::move(pattern);
    NotifyChange();
}

void DungeonBoardModel::GenerateReward(int32_t _world, int32_t) {
    const auto types = BoardUtils::DrawRewardTypes(
        *randomGenerator,
        BoardPresets::Require().GetPredefineDungeonRewardList(_world).value_or(std::vector<RewardType>{}),
        BoardPresets::Require().GetPredefineDungeonRewardProbList(_world).value_or(std::vector<RewardPorb>{}),
        rewardSize, kBoard);
    BoardUtils::AssignRewards(rewardList, types, rewardSize);
    NotifyChange();
}

void DungeonBoardModel::CopyFrom(const DungeonBoardModel& _ori) { CopyGridFrom(_ori); }

bool DungeonBoardModel::ConsumeBoard(int32_t _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return false;
    DiceTileInfo& tile = tileMatrix[static_cast<size_t>(_index)];
    // A repeated index changes nothing and sends no notification.
    if (tile.isConsumed) return false;
    tile.isConsumed = true;
    NotifyChange();
    return true;
}

}  // namespace App
