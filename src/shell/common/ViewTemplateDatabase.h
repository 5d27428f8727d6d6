#pragma once
// The view templates of stage backgrounds, villains and heroes, by key. A found value is the name of a
// template in the scene's view templates (scene.templates().Instantiate(name, anchor)). Loaded from
// content/view_templates.json.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"
#include "shell/common/StringTemplatePair.h"

namespace App {

class ViewTemplateDatabase : public AssetSingleton<ViewTemplateDatabase> {
public:
    std::vector<StringTemplatePair> stageBackgroundTable;
    std::vector<StringTemplatePair> stageVillainTable;
    std::vector<StringTemplatePair> stageHeroTable;

    // --- Loading ---
    // Entries that cannot be read are logged and left out. Null (and logged) when the file is missing
    // or is not a JSON object.
    static std::shared_ptr<ViewTemplateDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<ViewTemplateDatabase> FromJson(const nlohmann::json& json);

    // --- Lookups: the first pair whose key equals `key` (case-sensitive) ---
    std::optional<std::string> GetStageBackgroundObject(const std::string& key) const;
    std::optional<std::string> GetVillainObject(const std::string& key) const;
    std::optional<std::string> GetHeroObject(const std::string& key) const;
};

}  // namespace App
