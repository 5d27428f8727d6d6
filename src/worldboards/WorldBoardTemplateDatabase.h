#pragma once
// The world skill board templates the board page can place, loaded from content/world_board_templates.json.
// A template that could not be played as it stands is refused at load with an error naming it, so a pool
// that names it shows no board instead of a broken one.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetSingleton.h"
#include "worldboards/WorldBoardTemplate.h"

namespace App {

class WorldBoardTemplateDatabase : public AssetSingleton<WorldBoardTemplateDatabase> {
public:
    std::vector<WorldBoardTemplate> templateList;

    // --- Lookup ---
    // Null when no accepted template has the key.
    const WorldBoardTemplate* Find(const std::string& _key) const;

    // --- Loading ---
    // {"templates": [...]}. Null (logged) for a missing or malformed file; refused entries are logged.
    static std::shared_ptr<WorldBoardTemplateDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<WorldBoardTemplateDatabase> FromJson(const nlohmann::json& json);
};

}  // namespace App
