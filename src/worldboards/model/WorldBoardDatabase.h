#pragma once
// The editor-made table of world skill board pools, one pool per world in world order. A world index is
// clamped to the table, so a world beyond it uses the last pool.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetSingleton.h"
#include "worldboards/model/WorldBoardList.h"

namespace App {

class WorldBoardDatabase : public AssetSingleton<WorldBoardDatabase> {
public:
    std::vector<WorldBoardList> worldBoardListTable;

    // --- Pools ---
    // The number of boards in the world's pool; 0 when the table is empty.
    static int32_t GetBoardPoolSize(int32_t _world);
    // The template at that position of the world's pool (no draw). Absent, with a warning, when the table
    // is empty or the position lies outside the pool.
    static std::optional<std::string> GetRandomWorldBoardByIndex(int32_t _world, int32_t _index);
    // The world's pool; empty when the table is.
    static std::vector<std::string> GetWorldBoardList(int32_t _index);
    // A template of the world's pool drawn uniformly (the engine's source); absent for an empty pool.
    static std::optional<std::string> GetRandomWorldBoard(int32_t _index);
    // A position in the world's pool drawn uniformly; -1 for an empty pool.
    static int32_t GetRandomWorldIndex(int32_t _index);

    // --- Loading ---
    // content/world_boards.json: {"worldBoardListTable": [{"worldBoardList": ["..."]}, ...]}. Null (and a
    // logged error) for a missing or malformed file; entries that are not template names are skipped.
    static std::shared_ptr<WorldBoardDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<WorldBoardDatabase> FromJson(const nlohmann::json& json);

private:
    // The world's pool after clamping; null when the table is empty.
    static const WorldBoardList* Pool(int32_t _world);
};

}  // namespace App
