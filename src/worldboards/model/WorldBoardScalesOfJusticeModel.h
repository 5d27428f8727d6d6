#pragma once
// The scales of justice: joker tiles that take any die, and rewards (joker dice) paid only while the
// scales balance: the configured values of tiles 0 and 1 weigh as much as those of tiles 2 and 3. A
// reward completed on unbalanced scales is lost.

#include <cstdint>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardScalesOfJusticeModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
    // The common collection, paying only on balanced scales.
    void CollectReward(int32_t _index) override;

    // At least four tiles, and value 0 + value 1 = value 2 + value 3.
    bool IsBalanced() const;
};

}  // namespace App
