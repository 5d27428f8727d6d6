#pragma once
// Shows the justice balance and places dice on its joker tiles in the common order.

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardJusticeBalanceModel.h"

namespace App {

class WorldBoardJusticeBalancePresenter : public WorldBoardPresenter<WorldBoardJusticeBalanceModel> {};

}  // namespace App
