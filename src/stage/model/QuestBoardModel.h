#pragma once
// The quest board of a world: nine dice tiles, each asking for a die of one face (a pair on a double
// tile), and seven reward tiles, each paid once the dice tiles it is connected to are all used up.
// A world keeps its board until the world is won; every stage plays on a fresh working copy, which
// brings its own reward connections (the board page's layout) and shares the stage's change subject.

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/model/GridBoardModel.h"

namespace App {

class QuestBoardModel : public GridBoardModel {
public:
    QuestBoardModel();

    int32_t MatrixSize = 9;

    // --- Generation (the stage is not used: a quest board depends only on its world) ---
    // Throws std::out_of_range when the world's settings give more predefined faces than tiles or a
    // double pattern shorter than the board.
    void GenerateBoard(int32_t _world, int32_t _stage);
    // Throws std::out_of_range when random rewards are needed and no weight is above 0.
    void GenerateReward(int32_t _world, int32_t _stage);

    // --- Working copy ---
    // Open tiles and uncollected rewards of _ori's content; this board's reward connections stay.
    // Does not notify.
    void CopyFrom(const QuestBoardModel& _ori);

    // --- Tiles ---
    // Marks the tile used up and notifies; an index outside the board is ignored.
    void ConsumeBoard(int32_t _index);

    // --- Wiring ---
    // Both throw std::logic_error on null.
    using GridBoardModel::Injection;
    void Injection(std::shared_ptr<Service::IRandomGenerateService> _rgService);
};

}  // namespace App
