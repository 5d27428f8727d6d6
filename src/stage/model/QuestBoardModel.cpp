/*
 * Fills the grid board from the quest settings of a world and marks its tiles used up. Tiles and
 * rewards are generated separately, each with its own notification, using the settings of
 * BoardPresets and the helpers of BoardUtils. Copying and reward collection are left to the grid
 * base.
 */
#include "stage/model/QuestBoardModel.h"

#include <stdexcept>
#include <utility>

#include "stage/model/BoardPresets.h"
#include "stage/model/BoardUtils.h"

namespace App {

namespace {

constexpr const char* kBoard = "QuestBoardModel";

}  // namespace

QuestBoardModel::QuestBoardModel() : GridBoardModel(kBoard) {}

void QuestBoardModel::GenerateBoard(int32_t _world, int32_t) {
    std::vector<bool> pattern =
        BoardUtils::FlattenPattern(BoardPresets::Require().GetPredefineQuestMatrix(_world), MatrixSize, kBoard);
    // Assigned only after both helpers have succeeded, so a throw keeps the previous board whole.
    tileMatrix = BoardUtils::MakeGridTiles(
        *randomGenerator, BoardPresets::Require().GetPredefineQuestDiceList(_world), MatrixSize, kBoard);
    doubleTilePattern = std::move(pattern);
    NotifyChange();
}

void QuestBoardModel::GenerateReward(int32_t _world, int32_t) {
    // A world without a reward list or weights goes on with empty vectors in their place.
    const auto types = BoardUtils::DrawRewardTypes(
        *randomGenerator,
        BoardPresets::Require().GetPredefineQuestRewardList(_world).value_or(std::vector<RewardType>{}),
        BoardPresets::Require().GetPredefineQuestRewardProbList(_world).value_or(std::vector<RewardPorb>{}),
        rewardSize, kBoard);
    BoardUtils::AssignRewards(rewardList, types, rewardSize);
    NotifyChange();
}

void QuestBoardModel::CopyFrom(const QuestBoardModel& _ori) { CopyGridFrom(_ori); }

void QuestBoardModel::ConsumeBoard(int32_t _index) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (_index < 0 || static_cast<size_t>(_index) >= tileMatrix.size()) return;
    tileMatrix[static_cast<size_t>(_index)].isConsumed = true;
    NotifyChange();
}

void QuestBoardModel::Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService) {
    // Refused here because both generators dereference randomGenerator unchecked.
    if (!_rgService) throw std::logic_error("[QuestBoardModel] Injection of a null random generator");
    randomGenerator = std::move(_rgService);
}

}  // namespace App
