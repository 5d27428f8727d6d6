#pragma once
// The player's holdings and progress as the inventory document and the user document keep them:
// currencies, hearts and the time of the next one, items, owned and equipped artifacts, stages cleared.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Core {

struct UserData_V1 {
    int64_t credit = 0;
    int32_t heart = 0;
    int64_t nextHeartTimeStamp = -1;
    int64_t diamond = 0;
    int32_t item_A = 0;
    int32_t item_B = 0;
    int32_t item_C = 0;
    int32_t itemGachaSilver = 0;
    int32_t itemGachaGold = 0;
    std::string equipedArtifact;
    std::map<std::string, int32_t> itemDict;
    std::vector<std::string> ownedArtifactList;
    std::vector<int32_t> stageCountList;
};

}  // namespace Core
