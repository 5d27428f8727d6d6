#pragma once
// Named colours: the caps, bases and texts of button profiles, per world, per gacha grade and per
// popup. Loaded from content/color_table.json.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"
#include "engine/Geometry.h"
#include "shell/common/StringColorPair.h"

namespace App {

class ColorDatabase : public AssetSingleton<ColorDatabase> {
public:
    std::vector<StringColorPair> boardPageBackgroundColorTable;

    // --- Loading ---
    // Entries that cannot be read are logged and left out. Null (and logged) when the file is missing
    // or is not a JSON object.
    static std::shared_ptr<ColorDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<ColorDatabase> FromJson(const nlohmann::json& json);

    // --- Lookups ---
    // The colour of the first pair of the key (case-sensitive); opaque white when none has it.
    Engine::Color GetColorFromTable(const std::string& key) const;
};

}  // namespace App
