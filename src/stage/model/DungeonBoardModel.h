#pragma once
// The dungeon board of a world: the quest board's risky twin, nine dice tiles and seven reward tiles
// drawn from the world's dungeon settings. Filling a tile costs the hero hit points (the presenter's
// rule); the model itself only knows tiles and rewards. Kept per world, played on a working copy.

#include <cstdint>
#include <vector>

#include "stage/model/GridBoardModel.h"

namespace App {

class DungeonBoardModel : public GridBoardModel {
public:
    DungeonBoardModel();

    int32_t matrixSize = 9;

    // --- Generation (the stage is not used) ---
    // Throws std::out_of_range when the world's settings give more predefined faces than tiles or a
    // double pattern shorter than the board.
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy ---
    // Open tiles and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const DungeonBoardModel& _ori);

    // --- Tiles ---
    // False outside the board or on a tile already used up; otherwise uses it up, notifies, true.
    // The answer lets the presenter charge hit points only for a tile actually filled.
    bool ConsumeBoard(int32_t _index);
};

}  // namespace App
