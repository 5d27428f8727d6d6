#pragma once
// The editor-made table of world skill board pools, one pool per world in world order. A world index is
// clamped to the table, so a world beyond it uses the last pool.

#include <cstdint>
#include <filesystem>
#include <memory>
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

    // --- Loading ---
    // content/world_boards.json: {"worldBoardListTable": [{"worldBoardList": ["..."]}, ...]}. Null (and a
    // logged error) for a missing or malformed file; entries that are not template names are skipped.
    static std::shared_ptr<WorldBoardDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<WorldBoardDatabase> FromJson(const nlohmann::json& json);
};

}  // namespace App
