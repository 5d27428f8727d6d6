#pragma once
// Shows the synthesize dice board and places pairs on its tiles in the common order.

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardSynthesizeDiceModel.h"

namespace App {

class WorldBoardSynthesizeDicePresenter : public WorldBoardPresenter<WorldBoardSynthesizeDiceModel> {};

}  // namespace App
