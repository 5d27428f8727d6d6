#pragma once
// What unlocks a world: for each position, the least stage count the player must have reached in the
// world named at the same position. Both lists have the same length (checked when read); empty lists
// mean the world is open from the start.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace App {

class SettingsReader;

struct WorldLevelRestriction {
    std::vector<int32_t> TARGET_WORLD_LIST;
    std::vector<int32_t> STAGE_WORLD_CONDITION;

    static WorldLevelRestriction Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const WorldLevelRestriction&, const WorldLevelRestriction&) = default;
};

}  // namespace App
