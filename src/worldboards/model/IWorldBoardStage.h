#pragma once
// What a world skill board needs from the stage it is played on: the dice table's fit test and selection,
// reward payment and the villain's buff. The board page hands each board the running stage; tests hand
// it a recording one.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "stage/model/RewardType.h"

namespace App {

class IWorldBoardStage {
public:
    virtual ~IWorldBoardStage() = default;

    // --- Dice ---
    // Whether the current selection fits a tile of that face, double flag and joker flag.
    virtual bool IsSelectionConsumable(int32_t _number, bool _isDouble, bool _isJocker) const = 0;
    // The face of the first selected die; absent without a selection.
    virtual std::optional<int32_t> FirstSelectedFace() const = 0;

    // --- Effects ---
    // Pays the rewards in order; extraDataList[i] belongs to rewardList[i].
    virtual void PayReward(const std::vector<RewardType>& _rewardList,
                           const std::optional<std::vector<std::any>>& _extraDataList) = 0;
    virtual void AddVillainBuff(int32_t _amount) = 0;
};

}  // namespace App
