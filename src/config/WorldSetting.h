#pragma once
// The parsed "WORLD_SETTINGS": the number of worlds and, per world at its index, its keys, unlock
// conditions, predefined board content and villain strength. Reading fails when one of the seven keys
// is missing, since every per-world lookup depends on them.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/StatusScale.h"
#include "config/WorldLevelRestriction.h"
#include "config/WorldPrecondition.h"

namespace App {

class SettingsReader;

struct WorldSetting {
    int32_t WORLD_MAX_COUNT = 0;
    std::vector<std::string> WORLD_NAME_KEY_LIST;
    std::vector<std::string> WORLD_BATTLEFIELD_KEY_LIST;
    std::vector<std::string> WORLD_VILLAIN_KEY_LIST;
    std::vector<WorldLevelRestriction> WORLD_LEVEL_RESTRICTION;
    std::vector<WorldPrecondition> WORLD_PRECONDITION_LIST;
    std::vector<StatusScale> WORLD_VILLAIN_STATUS_LIST;

    static WorldSetting Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const WorldSetting&, const WorldSetting&) = default;
};

}  // namespace App
