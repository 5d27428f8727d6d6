/*
 * Forwards the board models' questions and rewards to the running stage. The stage is looked up
 * anew at each call that needs it, so the link keeps no pointer that could outlive a stage.
 */
#include "worldboards/WorldBoardStageLink.h"

#include <stdexcept>

#include "core/InGameState.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "core/RewardUtils.h"

namespace App {

namespace {

// Turns a missing table into an exception, so that callers can use the reference without a check.
DiceTableModel& Table() {
    auto* table = BoardViewUtils::RequireStage("WorldBoardStageLink").DiceTable;
    if (!table) throw std::logic_error("[WorldBoardStageLink] InGameState has no DiceTable");
    return *table;
}

}  // namespace

bool WorldBoardStageLink::IsSelectionConsumable(int32_t _number, bool _isDouble, bool _isJocker) const {
    return Table().IsConsumable(_number, _isDouble, _isJocker);
}

std::optional<int32_t> WorldBoardStageLink::FirstSelectedFace() const {
    const auto selected = Table().GetSelectedDiceInfo();
    // An empty selection has no front element to read, so it is answered with nullopt.
    if (selected.empty()) return std::nullopt;
    return selected.front().number;
}

void WorldBoardStageLink::PayReward(const std::vector<RewardType>& _rewardList,
                                    const std::optional<std::vector<std::any>>& _extraDataList) {
    Utils::RewardUtils::PayReward(_rewardList, _extraDataList);
}

void WorldBoardStageLink::AddVillainBuff(int32_t _amount) {
    auto* hero = BoardViewUtils::RequireStage("WorldBoardStageLink").InGameUser;
    if (!hero) throw std::logic_error("[WorldBoardStageLink] InGameState has no InGameUser");
    // The setter is given a total: an amount of 3 on a buff of 2 passes 5.
    hero->SetVillainBuff(hero->VillainBuff() + _amount);
}

}  // namespace App
