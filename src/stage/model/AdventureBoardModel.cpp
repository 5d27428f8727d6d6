/*
 * Builds the path and its reward tiles from a world's presets topped up with random draws, then
 * tracks progress through the isConsumed flags of the steps. Play runs from IsConsumableBoard,
 * which enforces the order, to ConsumeBoardByDice, which sets the flag, to GetCollectedReward,
 * which reads it. Generating, restoring and laying out notify Subject; CopyFrom and the calls for
 * a single step do not, so their caller has to tell observers.
 */
#include "stage/model/AdventureBoardModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "stage/model/BoardPresets.h"
#include "core/model/RandomGenerateService.h"
#include "rx/Unit.h"
#include "stage/model/BoardUtils.h"

namespace App {

namespace {

constexpr const char* kBoard = "AdventureBoardModel";

}  // namespace

AdventureBoardModel::AdventureBoardModel()
    : randomGenerator(std::make_shared<Service::RandomGenerateService>()) {}

void AdventureBoardModel::GenerateBoard(int32_t _world, int32_t) {
    // With presets {6, 2} and a size of 10, eight random faces are drawn. A preset list longer
    // than adventureSize is not cut, so the path grows with it.
    std::vector<int32_t> faces = BoardUtils::MergeFaces(
        *randomGenerator,
        BoardPresets::Require().GetPredefineAdventureDiceList(_world).value_or(std::vector<int32_t>{}),
        adventureSize);
    // Rising thresholds: the path gets harder step by step.
    std::stable_sort(faces.begin(), faces.end());
    adventureSequnce.clear();
    for (int32_t face : faces) {
        DiceTileInfo step;
        step.type = DiceTileType::DICE_RANGE;
        step.value = face;
        step.isUpper = true;
        adventureSequnce.push_back(step);
    }
    NotifyChange();
}

void AdventureBoardModel::GenerateReward(int32_t _world, int32_t) {
    const auto types = BoardUtils::DrawRewardTypes(
        *randomGenerator,
        BoardPresets::Require().GetPredefineAdventureRewardList(_world).value_or(std::vector<RewardType>{}),
        BoardPresets::Require().GetPredefineAdventureRewardProbList(_world).value_or(std::vector<RewardPorb>{}),
        rewardSize, kBoard);
    // On tiles that remain, the connections set by SetRewardLayout survive a new generation.
    BoardUtils::AssignRewards(rewardList, types, rewardSize);
    NotifyChange();
}

void AdventureBoardModel::CopyFrom(const AdventureBoardModel& _ori) {
    // Copying a board onto itself would empty the path before the loop could read it.
    if (&_ori == this) return;
    adventureSequnce.clear();
    for (const DiceTileInfo& step : _ori.adventureSequnce) adventureSequnce.emplace_back(step, true);
    // CopyRewards never adds tiles, so SetRewardLayout has to run first on a board whose reward
    // list is still empty.
    BoardUtils::CopyRewards(rewardList, _ori.rewardList);
}

void AdventureBoardModel::RestoreBoard(std::vector<DiceTileInfo> _adventureSequnce,
                                       std::vector<RewardTileInfo> _rewardList) {
    adventureSequnce = std::move(_adventureSequnce);
    rewardList = std::move(_rewardList);
    NotifyChange();
}

void AdventureBoardModel::SetRewardLayout(const std::vector<std::vector<int32_t>>& _connections) {
    BoardUtils::ApplyLayout(rewardList, _connections);
    NotifyChange();
}

bool AdventureBoardModel::IsConsumableBoard(int32_t _index) const {
    // The first open step alone decides: with steps 0 and 1 passed, index 2 gives true and index 3
    // false.
    for (size_t i = 0; i < adventureSequnce.size(); ++i)
        if (!adventureSequnce[i].isConsumed) return _index >= 0 && static_cast<size_t>(_index) == i;
    return false;
}

bool AdventureBoardModel::ConsumeBoardByDice(int32_t _index, int32_t _value) {
    if (_index < 0 || static_cast<size_t>(_index) >= adventureSequnce.size()) return false;
    DiceTileInfo& step = adventureSequnce[static_cast<size_t>(_index)];
    // A step of value 4 passes on 4, 5 or 6; a 3 leaves it untouched.
    if (_value < step.value) return false;
    step.isConsumed = true;
    return true;
}

std::vector<RewardType> AdventureBoardModel::GetCollectedReward(int32_t _index) {
    // Connection lists are set independently of the path, so the range is tested before the step
    // is read.
    return BoardUtils::CollectCompleted(rewardList, _index, [this](int32_t step) {
        return step >= 0 && static_cast<size_t>(step) < adventureSequnce.size() &&
               adventureSequnce[static_cast<size_t>(step)].isConsumed;
    });
}

void AdventureBoardModel::Injection(ChangeSubjectPtr _subject) {
    if (!_subject) throw std::logic_error("[AdventureBoardModel] Injection of a null change subject");
    Subject = std::move(_subject);
}

void AdventureBoardModel::Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService) {
    if (!_rgService) throw std::logic_error("[AdventureBoardModel] Injection of a null random generator");
    randomGenerator = std::move(_rgService);
}

void AdventureBoardModel::NotifyChange() const {
    if (Subject) Subject->OnNext(Rx::Unit{});
}

}  // namespace App
