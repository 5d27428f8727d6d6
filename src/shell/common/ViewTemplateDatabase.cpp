/*
 * Reads three key-to-template tables from JSON and answers lookups from them. Load fetches the
 * object and FromJson fills each table through ReadTable, while the getters share FindTemplate,
 * each over its own table. Entry order in the JSON matters, because the first match wins.
 */
#include "shell/common/ViewTemplateDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

constexpr const char* kTag = "ViewTemplateDatabase";

// A table is a list of {"key": ..., "value": template name}.
std::vector<StringTemplatePair> ReadTable(const nlohmann::json& json, const char* name) {
    std::vector<StringTemplatePair> pairs;
    auto table = json.find(name);
    // An absent table is treated as empty without a log entry; only one of the wrong type is
    // reported.
    if (table == json.end()) return pairs;
    if (!table->is_array()) {
        Engine::Log::Error(Engine::TextFormat::Format("[ViewTemplateDatabase] {0} is not a list", name));
        return pairs;
    }
    for (size_t i = 0; i < table->size(); ++i) {
        const auto& entry = (*table)[i];
        // The tests run left to right, so each subscript and string read happens only after its
        // key and type are confirmed. An empty template name is refused, but an empty key is
        // accepted.
        const bool valid = entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
                           entry.contains("value") && entry["value"].is_string() &&
                           !entry["value"].get<std::string>().empty();
        if (!valid) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[ViewTemplateDatabase] {0}[{1}] left out: needs a key and a template name", name, i));
            continue;
        }
        pairs.push_back(StringTemplatePair{entry["key"].get<std::string>(), entry["value"].get<std::string>()});
    }
    return pairs;
}

// ReadTable keeps duplicate keys, so a repeated key hides its later entries here.
std::optional<std::string> FindTemplate(const std::vector<StringTemplatePair>& table, const std::string& key) {
    for (const StringTemplatePair& pair : table)
        if (pair.key == key) return pair.value;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<ViewTemplateDatabase> ViewTemplateDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, kTag);
    // No object was read, so the caller gets null rather than an empty database.
    if (!json) return nullptr;
    return FromJson(*json);
}

std::shared_ptr<ViewTemplateDatabase> ViewTemplateDatabase::FromJson(const nlohmann::json& json) {
    auto db = std::make_shared<ViewTemplateDatabase>();
    if (!json.is_object()) {
        Engine::Log::Error("[ViewTemplateDatabase] the view template table is not a JSON object");
        // Returns a usable database with empty tables; every getter then answers with nullopt.
        return db;
    }
    db->stageBackgroundTable = ReadTable(json, "stageBackgroundTable");
    db->stageVillainTable = ReadTable(json, "stageVillainTable");
    db->stageHeroTable = ReadTable(json, "stageHeroTable");
    return db;
}

// The tables are separate, so the same key may name a background, a villain and a hero without
// conflict.
std::optional<std::string> ViewTemplateDatabase::GetStageBackgroundObject(const std::string& key) const {
    return FindTemplate(stageBackgroundTable, key);
}

std::optional<std::string> ViewTemplateDatabase::GetVillainObject(const std::string& key) const {
    return FindTemplate(stageVillainTable, key);
}

std::optional<std::string> ViewTemplateDatabase::GetHeroObject(const std::string& key) const {
    return FindTemplate(stageHeroTable, key);
}

}  // namespace App
