#pragma once
// The smelt dice board: joker tiles that take any die; each completed reward smelts the face of the last
// die placed on one of its tiles into a die one face higher.

#include <cstdint>
#include <optional>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardSmeltDiceModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
    // The common collection, each reward paid with the face it was handed.
    void CollectReward(int32_t _index) override;

    // --- Faces ---
    // Every reward connected to the tile is handed the face (nothing when absent); no notification.
    void UpdateExtraData(int32_t _index, std::optional<int32_t> _extraData);
};

}  // namespace App
