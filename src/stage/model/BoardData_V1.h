#pragma once
// The saved boards of one world, as the board document keeps them: the four boards' tiles, patterns and
// rewards and the position of the world skill board in the world's pool.

#include <cstdint>
#include <vector>

#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardTileInfo.h"

namespace Core {

struct BoardData_V1 {
    std::vector<App::DiceTileInfo> questBoardTileMatrix;
    std::vector<App::RewardTileInfo> questRewardList;
    std::vector<bool> questDoubleTilePattern;
    std::vector<App::DiceTileInfo> dungeonBoardTileMatrix;
    std::vector<App::RewardTileInfo> dungeonRewardList;
    std::vector<bool> dungeonDoubleTilePattern;
    std::vector<App::DiceTileInfo> reinforceBoardSequnce;
    std::vector<App::RewardTileInfo> reinforceRewardList;
    std::vector<bool> reinforceDoubleTilePattern;
    std::vector<App::DiceTileInfo> adventureBoardSequnce;
    std::vector<App::RewardTileInfo> adventureRewardList;
    std::vector<bool> adventureDoubleTilePattern;
    int32_t worldSkilIndex = 0;
};

}  // namespace Core
