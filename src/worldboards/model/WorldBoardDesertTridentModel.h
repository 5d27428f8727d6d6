#pragma once
// The desert trident: every tile asks for a pair of its configured face; each completed reward strikes a
// random open tile of the quest or dungeon board.

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardDesertTridentModel : public WorldBoardModel {
public:
    // --- Contract ---
    void ResetBoard() override;
};

}  // namespace App
