#pragma once
// One artifact of the catalogue: its id (also the key of its name, and "<id>_DESCRIPTION" of its
// description), its grade, and the dice board it adds to every stage while it is equipped.
//
// Tile codes of diceTiles: 0 is a gap (no tile, counts as used up), 1..9 a plain tile of that face, 10 and
// above a double tile whose face is the last digit (13 is a double 3), a negative code a joker tile.

#include <cstdint>
#include <string>
#include <vector>

#include "artifacts/model/ArtifactReward.h"

namespace App {

struct ArtifactInfo {
    static constexpr const char* HORIZONTAL = "HORIZONTAL";
    static constexpr const char* VERTICAL = "VERTICAL";

    std::string id;
    int32_t grade = 0;
    std::string axis;
    // diceTiles[x][y]: the lines of the board, each with its tiles; lines may differ in length.
    std::vector<std::vector<int32_t>> diceTiles;
    std::vector<ArtifactReward> rewardTiles;

    // Whether the position names a tile of the board.
    bool IsInside(const ArtifactPosition& _pos) const;
};

}  // namespace App
