/*
 * Holds a board's tiles, double pattern and rewards from generation through play. GenerateBoard
 * and GenerateReward fill it from the world's settings, and CopyFrom turns such a board into a
 * fresh one to play on. In play, ConsumeBoard has to come before GetCollectedReward, because a
 * reward is judged by which tiles are already used up. Changes are announced through Subject,
 * except that CopyFrom and GetCollectedReward leave that to the caller.
 */
#include "stage/DungeonBoardModel.h"

#include <stdexcept>
#include <utility>

#include "config/WorldSettingModel.h"
#include "core/RandomGenerateService.h"
#include "rx/Unit.h"
#include "stage/BoardUtils.h"

namespace App {

namespace {

constexpr const char* kBoard = "DungeonBoardModel";

}  // namespace

DungeonBoardModel::DungeonBoardModel()
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()) {}

void DungeonBoardModel::GenerateBoard(int32_t _world, int32_t) {
    // The pattern waits in a local until the tiles are made, so a throw from either step leaves
    // the old board whole instead of mixing new and old parts.
    std::vector<bool> pattern =
        BoardUtils::FlattenPattern(WorldSettingModel::GetPredefineDungeonMatrix(_world), matrixSize, kBoard);
    tileMatrix = BoardUtils::MakeGridTiles(
        *randomGenerator, WorldSettingModel::GetPredefineDungeonDiceList(_world), matrixSize, kBoard);
    doubleTilePattern = std::move(pattern);
    NotifyChange();
}

void DungeonBoardModel::GenerateReward(int32_t _world, int32_t) {
    // Settings the world lacks are passed on as empty lists. The draw finishes before rewardList
    // is touched, so a throw keeps the old rewards.
    const auto types = BoardUtils::DrawRewardTypes(
        *randomGenerator,
        WorldSettingModel::GetPredefineDungeonRewardList(_world).value_or(std::vector<RewardType>{}),
        WorldSettingModel::GetPredefineDungeonRewardProbList(_world).value_or(std::vector<RewardPorb>{}),
        rewardSize, kBoard);
    BoardUtils::AssignRewards(rewardList, types, rewardSize);
    NotifyChange();
}

void DungeonBoardModel::CopyFrom(const DungeonBoardModel& _ori) {
    // Copying a board onto itself would clear tileMatrix and then loop over the emptied list.
    if (&_ori == this) return;
    tileMatrix.clear();
    // Tiles are rebuilt one by one, since a plain vector copy would carry the used-up and
    // collected flags into the new board.
    for (const DiceTileInfo& tile : _ori.tileMatrix) tileMatrix.emplace_back(tile, true);
    doubleTilePattern = _ori.doubleTilePattern;
    BoardUtils::CopyRewards(rewardList, _ori.rewardList);
}

void DungeonBoardModel::RestoreBoard(std::vector<DiceTileInfo> _tileMatrix,
                                     std::vector<bool> _doubleTilePattern,
                                     std::vector<RewardTileInfo> _rewardList) {
    // The index checks in the methods below follow the size of the vector taken over here, not
    // matrixSize.
    tileMatrix = std::move(_tileMatrix);
    doubleTilePattern = std::move(_doubleTilePattern);
    rewardList = std::move(_rewardList);
    NotifyChange();
}

void DungeonBoardModel::SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections) {
    BoardUtils::ApplyLayout(rewardList, _connections);
    NotifyChange();
}

bool DungeonBoardModel::IsConsumableBoard(int32_t _index) const {
    const auto tile = GetDiceTileInfo(_index);
    // An index outside the board gives an empty optional and so counts as not consumable.
    return tile && !tile->isCollected && !tile->isConsumed;
}

std::optional<DiceTileInfo> DungeonBoardModel::GetDiceTileInfo(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return std::nullopt;
    return tileMatrix[static_cast<size_t>(_index)];
}

bool DungeonBoardModel::GetDiceDoubleInfo(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return false;
    // The pattern has its own length and needs its own check: with nine tiles and an empty
    // pattern, every index gives false.
    if (static_cast<size_t>(_index) >= doubleTilePattern.size()) return false;
    return doubleTilePattern[static_cast<size_t>(_index)];
}

bool DungeonBoardModel::ConsumeBoard(int32_t _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return false;
    DiceTileInfo& tile = tileMatrix[static_cast<size_t>(_index)];
    // Only the used-up flag is tested here, whereas IsConsumableBoard also turns down collected
    // tiles. A refused call changes nothing and does not notify.
    if (tile.isConsumed) return false;
    tile.isConsumed = true;
    NotifyChange();
    return true;
}

int32_t DungeonBoardModel::GetUnconsumeIndex() const {
    // Gathers the open indexes first so that the draw is among them alone: with only tiles 2 and 5
    // open, the candidates are 2 and 5.
    std::vector<int32_t> open;
    for (size_t i = 0; i < tileMatrix.size(); ++i)
        if (!tileMatrix[i].isConsumed) open.push_back(static_cast<int32_t>(i));
    return BoardUtils::PickOne(open);
}

std::vector<RewardType> DungeonBoardModel::GetCollectedReward(int32_t _index) {
    // The lambda answers whether a tile is filled. A connection pointing outside the board counts
    // as not filled, rather than reading past the vector.
    return BoardUtils::CollectCompleted(rewardList, _index, [this](int32_t tile) {
        return tile >= 0 && static_cast<size_t>(tile) < tileMatrix.size() &&
               tileMatrix[static_cast<size_t>(tile)].isConsumed;
    });
}

void DungeonBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[DungeonBoardModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void DungeonBoardModel::NotifyChange() const {
    // A board with no subject changes silently, so world boards can be generated without anyone
    // listening.
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
