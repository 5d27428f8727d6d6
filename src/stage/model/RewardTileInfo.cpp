/*
 * Copies reward tiles and carries their type, connections and collected state to and from JSON.
 */
#include "stage/model/RewardTileInfo.h"

namespace App {

// Fields are listed by hand to leave extraData empty, so a new field must be added here or cleaned
// copies will lose it.
RewardTileInfo::RewardTileInfo(const RewardTileInfo& other, bool cleanUp)
    : type(other.type), connectedBoardList(other.connectedBoardList), isCollected(cleanUp ? false : other.isCollected) {}

nlohmann::ordered_json RewardTileInfo::ToDictionary() const {
    nlohmann::ordered_json d;
    d["type"] = static_cast<int32_t>(type);
    d["connectedBoardList"] = connectedBoardList;
    d["isCollected"] = isCollected;
    // The key is written as null whatever the tile holds, and FromDictionary does not read it.
    d["extraData"] = nullptr;
    return d;
}

RewardTileInfo RewardTileInfo::FromDictionary(const nlohmann::json& data) {
    RewardTileInfo tile;
    if (data.contains("type")) tile.type = static_cast<RewardType>(data.at("type").get<int32_t>());
    if (data.contains("connectedBoardList"))
        tile.connectedBoardList = data.at("connectedBoardList").get<std::vector<int32_t>>();
    if (data.contains("isCollected")) tile.isCollected = data.at("isCollected").get<bool>();
    return tile;
}

}  // namespace App
