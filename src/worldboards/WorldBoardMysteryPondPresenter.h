#pragma once
// Shows the mystery pond and drops dice into it in the common order.

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardMysteryPondModel.h"

namespace App {

class WorldBoardMysteryPondPresenter : public WorldBoardPresenter<WorldBoardMysteryPondModel> {};

}  // namespace App
