#pragma once
// Shows the smelt dice board and places dice on it, handing the placed face to the tile's rewards.

#include <cstdint>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardSmeltDiceModel.h"

namespace App {

class WorldBoardSmeltDicePresenter : public WorldBoardPresenter<WorldBoardSmeltDiceModel> {
protected:
    void Place(int32_t _index) override;
};

}  // namespace App
