/*
 * Holds the tiles and rewards of a world skill board and the rules its kinds share. A placement
 * first marks its tile consumed, then looks for rewards which that tile completes, marks them
 * collected and hands them to the stage. Tile and reward state live in plain lists, and views
 * learn of changes through one subject that is created on first subscription.
 */
#include "worldboards/model/WorldBoardModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "worldboards/model/IWorldBoardStage.h"

namespace App {

// StartWith sends one unit at subscription, so a view draws the current state without waiting for
// a change; the presenter therefore resets the board before subscribing.
Rx::Observable<Rx::Unit> WorldBoardModel::AsObservable() {
    EnsureSubject();
    return Subject->AsObservable().StartWith(Rx::Unit{});
}

std::optional<DiceTileInfo> WorldBoardModel::GetDiceTileInfo(int32_t _index) const {
    if (!IsInside(_index)) return std::nullopt;
    return tileMatrix[static_cast<size_t>(_index)];
}

bool WorldBoardModel::GetDiceDoubleInfo(int32_t _index) const {
    if (!IsInside(_index) || static_cast<size_t>(_index) >= doubleTilePattern.size()) return false;
    return doubleTilePattern[static_cast<size_t>(_index)];
}

bool WorldBoardModel::IsConsumable(int32_t _index) const { return IsFreeAndFits(_index); }

// Must run before CollectReward, which counts only tiles already consumed. An index outside the
// board changes nothing but still notifies.
void WorldBoardModel::ConsumeBoard(int32_t _index) {
    if (IsInside(_index)) tileMatrix[static_cast<size_t>(_index)].isConsumed = true;
    Notify();
}

void WorldBoardModel::CollectReward(int32_t _index) { PayCollected(CompletedBy(_index), false); }

// Marks and returns the completed rewards without paying or notifying; a second call for the same
// tile returns none of them.
std::vector<RewardType> WorldBoardModel::GetCollectedReward(int32_t _index) {
    std::vector<RewardType> types;
    for (size_t j : CompletedBy(_index)) {
        rewardList[j].isCollected = true;
        types.push_back(rewardList[j].type);
    }
    return types;
}

void WorldBoardModel::EnsureSubject() {
    if (!Subject) Subject = std::make_shared<Rx::Subject<Rx::Unit>>();
}

void WorldBoardModel::KeepAsBuilt() { built = Built{tileMatrix, doubleTilePattern, rewardList}; }

// Restores the lists silently; the reset that follows works on them before the view subscribes.
void WorldBoardModel::PutBackAsBuilt() {
    tileMatrix = built.tileMatrix;
    doubleTilePattern = built.doubleTilePattern;
    rewardList = built.rewardList;
}

void WorldBoardModel::Notify() {
    if (Subject) Subject->OnNext(Rx::Unit{});
}

bool WorldBoardModel::IsInside(int32_t _index) const {
    return _index >= 0 && static_cast<size_t>(_index) < tileMatrix.size();
}

bool WorldBoardModel::IsFreeAndFits(int32_t _index) const {
    const auto tile = GetDiceTileInfo(_index);
    if (!tile || tile->isConsumed) return false;
    // The pair flag comes from doubleTilePattern, not from the tile's own isDouble.
    return Stage().IsSelectionConsumable(tile->value, GetDiceDoubleInfo(_index), tile->isJocker);
}

IWorldBoardStage& WorldBoardModel::Stage() const {
    if (!stage) throw std::logic_error("[WorldBoardModel] the board is played without a stage");
    return *stage;
}

void WorldBoardModel::ResetTiles(DiceTileType _type, std::optional<int32_t> _value, bool _isDouble,
                                 bool _isJocker, bool _pattern) {
    for (DiceTileInfo& tile : tileMatrix) {
        tile.type = _type;
        // Without a value each tile keeps its configured face.
        if (_value) tile.value = *_value;
        tile.isDouble = _isDouble;
        tile.isJocker = _isJocker;
        tile.isUpper = false;
        tile.isCollected = false;
        tile.isConsumed = false;
    }
    doubleTilePattern.assign(tileMatrix.size(), _pattern);
}

void WorldBoardModel::ResetRewards(std::optional<RewardType> _type) {
    for (RewardTileInfo& reward : rewardList) {
        if (_type) reward.type = *_type;
        reward.isCollected = false;
    }
}

// With tiles 0 and 1 connected to a reward, consuming 0 yields nothing; consuming 1 then yields
// its index. A connected index outside the board keeps the reward from ever completing.
std::vector<size_t> WorldBoardModel::CompletedBy(int32_t _index) const {
    std::vector<size_t> completed;
    for (size_t j = 0; j < rewardList.size(); ++j) {
        const RewardTileInfo& reward = rewardList[j];
        const auto& connected = reward.connectedBoardList;
        if (reward.isCollected || std::find(connected.begin(), connected.end(), _index) == connected.end())
            continue;
        const bool complete = std::all_of(connected.begin(), connected.end(), [this](int32_t tile) {
            return IsInside(tile) && tileMatrix[static_cast<size_t>(tile)].isConsumed;
        });
        if (complete) completed.push_back(j);
    }
    return completed;
}

void WorldBoardModel::PayCollected(const std::vector<size_t>& _rewards, bool _withExtraData) {
    std::vector<RewardType> types;
    std::vector<std::any> extras;
    for (size_t j : _rewards) {
        // Marked before paying, so a collection triggered during payment can't pay it again.
        rewardList[j].isCollected = true;
        types.push_back(rewardList[j].type);
        extras.push_back(rewardList[j].extraData);
    }
    // The stage is called even when nothing was completed, with an empty list.
    Stage().PayReward(types, _withExtraData ? std::optional<std::vector<std::any>>(std::move(extras)) : std::nullopt);
    Notify();
}

void WorldBoardModel::SetExtraData(int32_t _index, std::any _extraData) {
    for (RewardTileInfo& reward : rewardList) {
        const auto& connected = reward.connectedBoardList;
        if (std::find(connected.begin(), connected.end(), _index) != connected.end()) reward.extraData = _extraData;
    }
}

}  // namespace App
