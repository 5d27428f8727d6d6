/*
 * Reads, for four boards, which tiles belong to each reward, and hands the lists to the boards of
 * a stage. Load passes the file's object to FromJson, where ReadList reads one board's list and
 * ReadConnections checks one reward's tiles. ApplyTo is a separate step and needs a stage whose
 * boards already exist.
 */
#include "stage/BoardLayoutDatabase.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "core/InGameState.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App {

namespace {

constexpr const char* kTag = "BoardLayoutDatabase";

// One reward's tiles; nothing (and logged) when the entry is not a list of tiles of the board.
std::optional<std::vector<int32_t>> ReadConnections(const nlohmann::json& entry, const char* key,
                                                    size_t index, int32_t tileCount) {
    // Returning nullopt from the lambda lets each check log its reason and leave the function in
    // one statement.
    auto reject = [&](const std::string& reason) {
        Engine::Log::Error(
            Engine::TextFormat::Format("[BoardLayoutDatabase] {0}[{1}] kept empty: {2}", key, index, reason));
        return std::nullopt;
    };
    // An empty array passes and gives an empty tile list without an error.
    if (!entry.is_array()) return reject("not a list of tiles");
    std::vector<int32_t> tiles;
    for (const auto& tile : entry) {
        if (!tile.is_number_integer()) return reject("a tile that is not a whole number");
        const auto value = tile.get<int64_t>();
        // Tiles are 0-based: with a tileCount of 16, 15 is accepted and 16 refused. The test is
        // made in 64 bits before narrowing, and one bad tile discards the reward's whole list, not
        // just that tile.
        if (value < 0 || value >= tileCount)
            return reject(Engine::TextFormat::Format("tile {0} outside the board of {1}", value, tileCount));
        tiles.push_back(static_cast<int32_t>(value));
    }
    return tiles;
}

BoardLayoutDatabase::ConnectionList ReadList(const nlohmann::json& json, const char* key, int32_t tileCount) {
    BoardLayoutDatabase::ConnectionList list;
    auto found = json.find(key);
    // A missing list is logged but not fatal; the other boards still load.
    if (found == json.end()) {
        Engine::Log::Error(
            Engine::TextFormat::Format("[BoardLayoutDatabase] no {0}: that board pays no rewards", key));
        return list;
    }
    if (!found->is_array()) {
        Engine::Log::Error(Engine::TextFormat::Format(
            "[BoardLayoutDatabase] {0} is not a list: that board pays no rewards", key));
        return list;
    }
    // A rejected entry stays as an empty list instead of being dropped, because position ties a
    // list to its reward. If entry 1 of 3 is bad, the result still has 3 lists and entry 2 keeps
    // its index.
    for (size_t i = 0; i < found->size(); ++i)
        list.push_back(ReadConnections((*found)[i], key, i, tileCount).value_or(std::vector<int32_t>{}));
    return list;
}

}  // namespace

std::shared_ptr<BoardLayoutDatabase> BoardLayoutDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, kTag);
    if (!json) return nullptr;
    return FromJson(*json);
}

std::shared_ptr<BoardLayoutDatabase> BoardLayoutDatabase::FromJson(const nlohmann::json& json) {
    auto db = std::make_shared<BoardLayoutDatabase>();
    if (!json.is_object()) {
        Engine::Log::Error("[BoardLayoutDatabase] the board layouts are not a JSON object");
        // Leaving here logs one error instead of one for each missing list, and returns a database
        // whose lists are all empty.
        return db;
    }
    // Quest and dungeon tiles are checked against the grid's size, reinforce and adventure tiles
    // against the track's; the wrong constant would refuse valid tiles or admit ones off the
    // board.
    db->questRewardConnectionList = ReadList(json, "questRewardConnectionList", GRID_TILE_COUNT);
    db->dungeonRewardConnectionList = ReadList(json, "dungeonRewardConnectionList", GRID_TILE_COUNT);
    db->reinforceRewardConnectionList = ReadList(json, "reinforceRewardConnectionList", TRACK_TILE_COUNT);
    db->adventureRewardConnectionList = ReadList(json, "adventureRewardConnectionList", TRACK_TILE_COUNT);
    return db;
}

// Reaches only the boards present at the time of the call; a null board is passed over and the
// others still get their lists.
void BoardLayoutDatabase::ApplyTo(InGameState& _state) const {
    if (_state.QuestBoard) _state.QuestBoard->SetRewardLayout(questRewardConnectionList);
    if (_state.DungeonBoard) _state.DungeonBoard->SetRewardLayout(dungeonRewardConnectionList);
    if (_state.ReinforceBoard) _state.ReinforceBoard->SetRewardLayout(reinforceRewardConnectionList);
    if (_state.AdventureBoard) _state.AdventureBoard->SetRewardLayout(adventureRewardConnectionList);
}

}  // namespace App
