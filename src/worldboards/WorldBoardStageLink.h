#pragma once
// The running stage as the world skill boards see it: the dice table of InGameState, payment through
// RewardUtils and the hero status's villain buff. Throws std::logic_error when the scene has no stage.

#include "worldboards/model/IWorldBoardStage.h"

namespace App {

class WorldBoardStageLink : public IWorldBoardStage {
public:
    bool IsSelectionConsumable(int32_t _number, bool _isDouble, bool _isJocker) const override;
    std::optional<int32_t> FirstSelectedFace() const override;
    void PayReward(const std::vector<RewardType>& _rewardList,
                   const std::optional<std::vector<std::any>>& _extraDataList) override;
    void AddVillainBuff(int32_t _amount) override;
};

}  // namespace App
