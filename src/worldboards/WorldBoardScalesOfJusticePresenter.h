#pragma once
// Shows the scales of justice and places dice on its joker tiles in the common order.

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardScalesOfJusticeModel.h"

namespace App {

class WorldBoardScalesOfJusticePresenter : public WorldBoardPresenter<WorldBoardScalesOfJusticeModel> {};

}  // namespace App
