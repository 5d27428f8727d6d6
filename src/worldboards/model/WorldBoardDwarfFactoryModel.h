#pragma once
// The dwarf factory board: coin-slot tiles that take any die for one stage coin each (the presenter
// charges it); each completed reward fills the dice table with copies of the last die placed on it.

#include <cstdint>
#include <optional>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardDwarfFactoryModel : public WorldBoardModel {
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
