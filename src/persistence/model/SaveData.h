#pragma once
// Everything the game keeps of one player: the device settings, the holdings and progress, and the
// boards of every world, in world order.

#include <vector>

#include "stage/model/BoardData_V1.h"
#include "persistence/model/AppData.h"
#include "persistence/model/UserData_V1.h"

namespace Core {

struct SaveData {
    AppData appData;
    UserData_V1 v1;
    std::vector<BoardData_V1> boardDataList_v1;
};

}  // namespace Core
