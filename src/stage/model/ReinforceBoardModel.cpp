/*
 * Runs a track of coin slots and the rewards tied to them. A slot is first checked with
 * IsCollectableBoard, then filled by CollectBoardByDice, and only then can GetCollectedReward
 * count it, because rewards look at the isCollected flag. Filling and paying do not call
 * NotifyChange, whereas generating, restoring and changing the layout do.
 */
#include "stage/model/ReinforceBoardModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "stage/model/BoardPresets.h"
#include "core/model/RandomGenerateService.h"
#include "rx/Unit.h"
#include "stage/model/BoardUtils.h"

namespace App {

namespace {

constexpr const char* kBoard = "ReinforceBoardModel";

}  // namespace

ReinforceBoardModel::ReinforceBoardModel()
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()) {}

// A negative size is raised to 0 before the cast, giving an empty track; cast directly, -1 would
// ask for an enormous vector.
void ReinforceBoardModel::GenerateBoard(int32_t, int32_t) {
    // Slots carry no face until a die is placed on them.
    reinforceSequnce.assign(static_cast<size_t>(std::max(rainforceSize, 0)), DiceTileInfo{});
    // A default tile is of type DICE, so each slot has to be turned into a coin slot.
    for (DiceTileInfo& slot : reinforceSequnce) slot.type = DiceTileType::COIN;
    NotifyChange();
}

void ReinforceBoardModel::GenerateReward(int32_t _world, int32_t) {
    // Missing settings become empty vectors; the draw result is held in a local, so a throw leaves
    // the current rewards alone.
    const auto types = BoardUtils::DrawRewardTypes(
        *randomGenerator,
        BoardPresets::Require().GetPredefineReinforceRewardList(_world).value_or(std::vector<RewardType>{}),
        BoardPresets::Require().GetPredefineReinforceRewardProbList(_world).value_or(std::vector<RewardPorb>{}),
        rewardSize, kBoard);
    BoardUtils::AssignRewards(rewardList, types, rewardSize);
    NotifyChange();
}

void ReinforceBoardModel::CopyFrom(const ReinforceBoardModel& _ori) {
    // Copying onto itself would otherwise empty the track before the loop reads it.
    if (&_ori == this) return;
    reinforceSequnce.clear();
    // Cleaning clears isCollected but not value, so a reopened slot may still carry an old face;
    // read value only when the slot is collected.
    for (const DiceTileInfo& slot : _ori.reinforceSequnce) reinforceSequnce.emplace_back(slot, true);
    BoardUtils::CopyRewards(rewardList, _ori.rewardList);
}

void ReinforceBoardModel::RestoreBoard(std::vector<DiceTileInfo> _reinforceSequnce,
                                       std::vector<RewardTileInfo> _rewardList) {
    reinforceSequnce = std::move(_reinforceSequnce);
    rewardList = std::move(_rewardList);
    NotifyChange();
}

void ReinforceBoardModel::SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections) {
    BoardUtils::ApplyLayout(rewardList, _connections);
    NotifyChange();
}

bool ReinforceBoardModel::IsCollectableBoard(int32_t _index) const {
    // The first open slot alone decides the answer: with slots 0 to 2 filled, 3 gives true while 2
    // and 4 give false. A negative index fails as well.
    for (size_t i = 0; i < reinforceSequnce.size(); ++i)
        if (!reinforceSequnce[i].isCollected) return static_cast<size_t>(_index) == i && _index >= 0;
    return false;
}

// Checks the bounds but not the order or whether the slot is already filled; a second call
// overwrites the face. Callers therefore ask IsCollectableBoard beforehand.
int32_t ReinforceBoardModel::CollectBoardByDice(int32_t _index, int32_t _value) {
    if (_index < 0 || static_cast<size_t>(_index) >= reinforceSequnce.size()) return -1;
    DiceTileInfo& slot = reinforceSequnce[static_cast<size_t>(_index)];
    slot.isCollected = true;
    slot.value = _value;
    return _value;
}

std::vector<RewardType> ReinforceBoardModel::GetCollectedReward(int32_t _index) {
    // A connection that points outside the track counts as unfilled.
    return BoardUtils::CollectCompleted(rewardList, _index, [this](int32_t slot) {
        return slot >= 0 && static_cast<size_t>(slot) < reinforceSequnce.size() &&
               reinforceSequnce[static_cast<size_t>(slot)].isCollected;
    });
}

void ReinforceBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[ReinforceBoardModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void ReinforceBoardModel::Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService) {
    // GenerateReward dereferences the generator without a check, so null must not get in.
    if (!_rgService) throw std::logic_error("[ReinforceBoardModel] Injection of a null random generator");
    randomGenerator = std::move(_rgService);
}

void ReinforceBoardModel::NotifyChange() const {
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
