#pragma once
// One world skill board template as content/world_board_templates.json gives it: the view template key the
// pools name, the board's name (its title and toast keys come from it), its kind and its configured data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/model/DiceTileInfo.h"
#include "stage/model/RewardTileInfo.h"
#include "worldboards/WorldBoardKind.h"

namespace App {

struct WorldBoardTemplate {
    std::string key;   // "worldboards/PENGUIN_FRIENDS"
    std::string name;  // "Penguin Friends"
    WorldBoardKind kind = WorldBoardKind::MYSTERY_POND;
    std::vector<DiceTileInfo> tileMatrix;
    std::vector<bool> doubleTilePattern;
    std::vector<RewardTileInfo> rewardList;
    std::vector<int32_t> levelList;          // pyramid: open tiles per tier
    std::vector<bool> activateRewardList;    // penguin friends: penguins in play at the start

    // Reads one entry; throws nlohmann::json::exception on a missing key or a value of the wrong type, and
    // std::invalid_argument on an unknown kind.
    static WorldBoardTemplate FromJson(const nlohmann::json& json);
    // Why the board could not be played as the template stands; absent when it can.
    std::optional<std::string> Validate() const;
};

}  // namespace App
