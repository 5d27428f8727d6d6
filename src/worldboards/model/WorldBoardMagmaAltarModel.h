#pragma once
// The magma altar: joker tiles that burn any die. Nothing is paid; the face offered is added to the
// villain's hit points of this stage instead, and the used dice come back at the next roll.

#include <cstdint>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardMagmaAltarModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
    // Adds the face of the first selected die (one face for a pair) to the villain buff; pays nothing and
    // marks no reward. Notifies.
    void CollectReward(int32_t _index) override;
};

}  // namespace App
