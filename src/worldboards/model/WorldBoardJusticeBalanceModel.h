#pragma once
// The justice balance: the scales of justice under another name and look, with the same rules.

#include "worldboards/model/WorldBoardScalesOfJusticeModel.h"

namespace App {

class WorldBoardJusticeBalanceModel : public WorldBoardScalesOfJusticeModel {};

}  // namespace App
