#pragma once
// The igloo board: every tile starts as a joker; the first placement fixes the face and the single-or-pair
// form that every further placement on the board must match. Completed rewards pay joker dice.

#include <cstdint>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardIglooModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
    // The common collection, with each completed reward's extra data.
    void CollectReward(int32_t _index) override;

    // --- Taking its face ---
    // No tile consumed and none marked collected.
    bool IsEmptyValue() const;
    // Every tile asks for that face, as a pair when _isDouble; no joker left. Notifies.
    void UpdateDiceValue(int32_t _value, bool _isDouble);
};

}  // namespace App
