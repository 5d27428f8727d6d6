#pragma once
// Which dice tiles each reward tile of the board page's four stage boards needs, in reward order.
// Loaded from content/board_layouts.json and handed to the stage's working copies, which keep the
// connections for every stage (the world boards never carry them).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"

namespace App {

class InGameState;

class BoardLayoutDatabase : public AssetSingleton<BoardLayoutDatabase> {
public:
    using ConnectionList = std::vector<std::vector<int32_t>>;

    // Tiles of the boards the connections point into.
    static constexpr int32_t GRID_TILE_COUNT = 9;
    static constexpr int32_t TRACK_TILE_COUNT = 10;

    ConnectionList questRewardConnectionList;
    ConnectionList dungeonRewardConnectionList;
    ConnectionList reinforceRewardConnectionList;
    ConnectionList adventureRewardConnectionList;

    // --- Loading ---
    // An entry that is not a list of tiles of its board is logged and kept empty (that reward is never
    // paid), so the rewards stay in step with their views. Load gives null (logged) when the file is
    // missing or is not a JSON object; FromJson of anything but an object gives an empty table (logged).
    static std::shared_ptr<BoardLayoutDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<BoardLayoutDatabase> FromJson(const nlohmann::json& json);

    // --- Use ---
    // Gives each working copy of the stage its reward tiles; boards the stage lacks are skipped.
    void ApplyTo(InGameState& _state) const;
};

}  // namespace App
