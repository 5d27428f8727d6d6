#pragma once
// One reward tile of a board: what it pays and which dice tiles together earn it. extraData is what a
// board attaches at payment time (a face for DICE_GET_INC and DICE_GET_FULL); it is never saved.

#include <any>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/model/RewardType.h"

namespace App {

struct RewardTileInfo {
    RewardType type = RewardType::NONE;
    std::vector<int32_t> connectedBoardList;
    bool isCollected = false;
    std::any extraData;

    RewardTileInfo() = default;
    // A copy of type and connections; isCollected is copied, or false with cleanUp; extraData is not.
    RewardTileInfo(const RewardTileInfo& other, bool cleanUp);
    RewardTileInfo(const RewardTileInfo&) = default;
    RewardTileInfo& operator=(const RewardTileInfo&) = default;

    nlohmann::ordered_json ToDictionary() const;
    static RewardTileInfo FromDictionary(const nlohmann::json& data);
};

}  // namespace App
