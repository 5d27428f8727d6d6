#pragma once
// Shows the desert trident and places pairs on its tiles in the common order.

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardDesertTridentModel.h"

namespace App {

class WorldBoardDesertTridentPresenter : public WorldBoardPresenter<WorldBoardDesertTridentModel> {};

}  // namespace App
