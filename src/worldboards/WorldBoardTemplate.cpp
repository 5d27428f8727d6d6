/*
 * Reads one board template from JSON and checks that its parts fit together. FromJson deals with
 * missing keys and wrong types by throwing, while Validate looks at sizes, indices and names and
 * returns the first problem as text. A template should pass both before a board relies on its
 * indices.
 */
#include "worldboards/WorldBoardTemplate.h"

#include <stdexcept>

#include "worldboards/WorldBoardLoadPresenter.h"

namespace App {

namespace {

// A missing key gives an empty list, but a key with the wrong type still throws. Whether a kind
// may do without the list is decided in Validate.
template <class T>
std::vector<T> OptionalList(const nlohmann::json& json, const char* key) {
    if (!json.contains(key)) return {};
    return json.at(key).get<std::vector<T>>();
}

}  // namespace

WorldBoardTemplate WorldBoardTemplate::FromJson(const nlohmann::json& json) {
    WorldBoardTemplate t;
    t.key = json.at("key").get<std::string>();
    t.name = json.at("name").get<std::string>();
    const std::string kind = json.at("kind").get<std::string>();
    const auto parsed = WorldBoardKindFromString(kind);
    if (!parsed) throw std::invalid_argument("unknown kind \"" + kind + "\"");
    t.kind = *parsed;
    for (const auto& tile : json.at("tileMatrix")) t.tileMatrix.push_back(DiceTileInfo::FromDictionary(tile));
    t.doubleTilePattern = OptionalList<bool>(json, "doubleTilePattern");
    for (const auto& reward : json.at("rewardList")) t.rewardList.push_back(RewardTileInfo::FromDictionary(reward));
    t.levelList = OptionalList<int32_t>(json, "levelList");
    t.activateRewardList = OptionalList<bool>(json, "activateRewardList");
    return t;
}

std::optional<std::string> WorldBoardTemplate::Validate() const {
    // Takes what follows the last slash: "worldboards/PYRAMID" gives "PYRAMID". Without a slash,
    // npos + 1 wraps to 0 and the whole key is used.
    const std::string keyPart = key.substr(key.find_last_of('/') + 1);
    if (WorldBoardLoadPresenter::GetUpperName(name) != keyPart)
        return "its name \"" + name + "\" does not give the key's last part \"" + keyPart + "\"";
    if (tileMatrix.empty()) return "it has no tiles";
    // The pattern is optional when read but needed here, one entry per tile; surplus entries are
    // accepted.
    if (doubleTilePattern.size() < tileMatrix.size())
        return "doubleTilePattern has " + std::to_string(doubleTilePattern.size()) + " entries for " +
               std::to_string(tileMatrix.size()) + " tiles";
    for (size_t j = 0; j < rewardList.size(); ++j) {
        if (rewardList[j].connectedBoardList.empty()) return "reward " + std::to_string(j) + " is connected to no tile";
        // Tile numbers are zero-based, so a board of 6 tiles accepts 0 to 5.
        for (int32_t tile : rewardList[j].connectedBoardList)
            if (tile < 0 || static_cast<size_t>(tile) >= tileMatrix.size())
                return "reward " + std::to_string(j) + " names tile " + std::to_string(tile) + ", outside the board";
    }
    // Other kinds may leave this list out or short.
    if (kind == WorldBoardKind::PENGUIN_FRIENDS && activateRewardList.size() < rewardList.size())
        return "activateRewardList has " + std::to_string(activateRewardList.size()) + " entries for " +
               std::to_string(rewardList.size()) + " rewards";
    if (kind == WorldBoardKind::PYRAMID) {
        if (levelList.empty()) return "levelList is empty";
        // Entries are tile counts that must rise strictly: with 6 tiles, 1, 3, 6 passes, while 1,
        // 3, 3 is refused and so is a 7.
        for (size_t k = 0; k < levelList.size(); ++k) {
            if (levelList[k] <= 0 || static_cast<size_t>(levelList[k]) > tileMatrix.size())
                return "levelList entry " + std::to_string(k) + " is not between 1 and the tile count";
            if (k > 0 && levelList[k] <= levelList[k - 1]) return "levelList is not ascending";
        }
    }
    return std::nullopt;
}

}  // namespace App
