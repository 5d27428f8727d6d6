#include "stage/model/RewardTileInfo.h"

#include "engine/JsonNumber.h"

namespace App {

RewardTileInfo::RewardTileInfo(const RewardTileInfo& other, bool cleanUp)
    : type(other.type), connectedBoardList(other.connectedBoardList), isCollected(cleanUp ? false : other.isCollected) {}

nlohmann::ordered_json RewardTileInfo::ToDictionary() const {
    nlohmann::ordered_json d;
    d["type"] = static_cast<int32_t>(type);
    d["connectedBoardList"] = connectedBoardList;
    d["isCollected"] = isCollected;
    d["extraData"] = nullptr;
    return d;
}

RewardTileInfo RewardTileInfo::FromDictionary(const nlohmann::json& data) {
    RewardTileInfo tile;
    if (data.contains("type")) tile.type = static_cast<RewardType>(Engine::JsonNumber::Require<int32_t>(data.at("type"), "type"));
    if (data.contains("connectedBoardList")) {
        const auto& list = data.at("connectedBoardList");
        if (!list.is_array()) list.get<std::vector<int32_t>>();  // throws the reader's type error
        tile.connectedBoardList.clear();
        for (const auto& index : list)
            tile.connectedBoardList.push_back(Engine::JsonNumber::Require<int32_t>(index, "connectedBoardList"));
    }
    if (data.contains("isCollected")) tile.isCollected = data.at("isCollected").get<bool>();
    return tile;
}

}  // namespace App
