#pragma once
// One dice tile of a board, as the settings describe it, the boards play it and the saved board
// documents keep it (ToDictionary's keys are the saved field names, in this order).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "stage/model/DiceTileType.h"

namespace App {

struct DiceTileInfo {
    DiceTileType type = DiceTileType::DICE;
    int32_t value = -1;  // the face asked for (1..6) or the number shown; 0 on a DICE tile: no tile here
    bool isDouble = false;
    bool isJocker = false;
    int32_t threshold = -1;
    bool isUpper = false;
    bool isCollected = false;
    bool isConsumed = false;

    DiceTileInfo() = default;
    // A copy; with cleanUp the copy is fresh (not collected, not consumed).
    DiceTileInfo(const DiceTileInfo& other, bool cleanUp);
    DiceTileInfo(const DiceTileInfo&) = default;
    DiceTileInfo& operator=(const DiceTileInfo&) = default;

    nlohmann::ordered_json ToDictionary() const;
    // Reads a saved or configured tile; missing keys keep their initial values. Throws
    // nlohmann::json::exception on a value of the wrong type.
    static DiceTileInfo FromDictionary(const nlohmann::json& data);

    friend bool operator==(const DiceTileInfo&, const DiceTileInfo&) = default;
};

}  // namespace App
