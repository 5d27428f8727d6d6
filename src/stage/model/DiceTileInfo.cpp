/*
 * Copies dice tiles and carries them to and from JSON. Reading starts from a default tile and
 * overwrites only what the document holds, so a tile written by ToDictionary comes back equal
 * through FromDictionary.
 */
#include "stage/model/DiceTileInfo.h"

namespace App {

// Delegating to the plain copy means a field added later is copied here too. Only the two progress
// flags are reset; value keeps whatever face the source had.
DiceTileInfo::DiceTileInfo(const DiceTileInfo& other, bool cleanUp) : DiceTileInfo(other) {
    if (cleanUp) {
        isCollected = false;
        isConsumed = false;
    }
}

nlohmann::ordered_json DiceTileInfo::ToDictionary() const {
    nlohmann::ordered_json d;
    d["type"] = static_cast<int32_t>(type);
    d["value"] = value;
    d["isDouble"] = isDouble;
    d["isJocker"] = isJocker;
    d["threshold"] = threshold;
    d["isUpper"] = isUpper;
    d["isCollected"] = isCollected;
    d["isConsumed"] = isConsumed;
    return d;
}

DiceTileInfo DiceTileInfo::FromDictionary(const nlohmann::json& data) {
    DiceTileInfo tile;
    // The cast checks nothing: a number outside the enum is kept as it stands.
    if (data.contains("type")) tile.type = static_cast<DiceTileType>(data.at("type").get<int32_t>());
    if (data.contains("value")) tile.value = data.at("value").get<int32_t>();
    if (data.contains("isDouble")) tile.isDouble = data.at("isDouble").get<bool>();
    if (data.contains("isJocker")) tile.isJocker = data.at("isJocker").get<bool>();
    if (data.contains("threshold")) tile.threshold = data.at("threshold").get<int32_t>();
    if (data.contains("isUpper")) tile.isUpper = data.at("isUpper").get<bool>();
    if (data.contains("isCollected")) tile.isCollected = data.at("isCollected").get<bool>();
    if (data.contains("isConsumed")) tile.isConsumed = data.at("isConsumed").get<bool>();
    return tile;
}

}  // namespace App
