/*
 * Implements the state handling common to the 3x3 boards: tiles, double pattern and rewards are
 * replaced, copied and queried here. Rewards depend on the tiles' isConsumed flags, which the
 * derived boards set, so a tile is used up first and its rewards are asked for afterwards. Changes
 * are announced through Subject when there is one.
 */
#include "stage/model/GridBoardModel.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/model/RandomGenerateService.h"
#include "rx/Unit.h"
#include "stage/model/BoardUtils.h"

namespace App {

GridBoardModel::GridBoardModel(const char* _boardName)
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()), boardName(_boardName) {}

void GridBoardModel::CopyGridFrom(const GridBoardModel& _ori) {
    // Without this guard a self-copy would clear the very tiles it is about to read.
    if (&_ori == this) return;
    tileMatrix.clear();
    // The cleaning constructor reopens each tile but keeps its face and type.
    for (const DiceTileInfo& tile : _ori.tileMatrix) tileMatrix.emplace_back(tile, true);
    doubleTilePattern = _ori.doubleTilePattern;
    BoardUtils::CopyRewards(rewardList, _ori.rewardList);
}

void GridBoardModel::RestoreBoard(std::vector<DiceTileInfo> _tileMatrix,
                                  std::vector<bool> _doubleTilePattern,
                                  std::vector<RewardTileInfo> _rewardList) {
    tileMatrix = std::move(_tileMatrix);
    doubleTilePattern = std::move(_doubleTilePattern);
    rewardList = std::move(_rewardList);
    NotifyChange();
}

void GridBoardModel::SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections) {
    BoardUtils::ApplyLayout(rewardList, _connections);
    NotifyChange();
}

bool GridBoardModel::IsConsumableBoard(int32_t _index) const {
    const auto tile = GetDiceTileInfo(_index);
    return tile && !tile->isCollected && !tile->isConsumed;
}

std::optional<DiceTileInfo> GridBoardModel::GetDiceTileInfo(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return std::nullopt;
    return tileMatrix[static_cast<size_t>(_index)];
}

bool GridBoardModel::GetDiceDoubleInfo(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return false;
    // The pattern is a separate vector and RestoreBoard does not compare the sizes, so it needs
    // its own bound: with nine tiles and a pattern of six, index 7 gives false.
    if (static_cast<size_t>(_index) >= doubleTilePattern.size()) return false;
    return doubleTilePattern[static_cast<size_t>(_index)];
}

int32_t GridBoardModel::GetUnconsumeIndex() const {
    std::vector<int32_t> open;
    // Gathers the open indices first, so the draw is made among them alone: with tiles 0 to 6 used
    // up, the choice is between 7 and 8.
    for (size_t i = 0; i < tileMatrix.size(); ++i)
        if (!tileMatrix[i].isConsumed) open.push_back(static_cast<int32_t>(i));
    return BoardUtils::PickOne(open);
}

std::vector<RewardType> GridBoardModel::GetCollectedReward(int32_t _index) {
    // A connection to an index outside the grid counts as not used up, so a layout that does not
    // fit the board cannot cause a read past the tiles.
    return BoardUtils::CollectCompleted(rewardList, _index, [this](int32_t tile) {
        return tile >= 0 && static_cast<size_t>(tile) < tileMatrix.size() &&
               tileMatrix[static_cast<size_t>(tile)].isConsumed;
    });
}

void GridBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject)
        throw std::logic_error("[" + std::string(boardName) + "] Injection of a null change subject");
    Subject = std::move(_subject);
}

void GridBoardModel::NotifyChange() const {
    // With no subject the change is simply not announced.
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
