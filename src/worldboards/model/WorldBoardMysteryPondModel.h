#pragma once
// The mystery pond: joker tiles that take any die; each completed reward brings back a die of a random face.

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardMysteryPondModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
};

}  // namespace App
