#pragma once
// The synthesize dice board: pair tiles asking for two small dice each (1s on tiles 0 and 1, 2s on 2 and
// 3, and so on) whose rewards hand out bigger dice.

#include <cstdint>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardSynthesizeDiceModel : public WorldBoardModel {
public:
    // The face tile _index asks for: two tiles per face from 1 to 6, starting over at 1 after the sixes,
    // so that every tile of a long board asks for a face a die shows.
    static int32_t FaceOfTile(int32_t _index);

    // --- Contract ---
    void ResetBoard() override;
};

}  // namespace App
