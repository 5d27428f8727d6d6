/*
 * Builds the list of usable board templates from a JSON file and finds them by key. Load reads the
 * file and passes it to FromJson, which parses, validates and adds the entries one by one. A bad
 * entry is logged and left out, while a bad overall shape gives no database at all.
 */
#include "worldboards/WorldBoardTemplateDatabase.h"

#include <exception>

#include "engine/AssetFile.h"
#include "engine/Log.h"

namespace App {

// The pointer leads into templateList, so it holds only while the database lives and the list is
// unchanged.
const WorldBoardTemplate* WorldBoardTemplateDatabase::Find(const std::string& _key) const {
    for (const auto& t : templateList)
        if (t.key == _key) return &t;
    return nullptr;
}

std::shared_ptr<WorldBoardTemplateDatabase> WorldBoardTemplateDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, "WorldBoardTemplateDatabase");
    return json ? FromJson(*json) : nullptr;
}

std::shared_ptr<WorldBoardTemplateDatabase> WorldBoardTemplateDatabase::FromJson(const nlohmann::json& json) {
    // A value that is not an object is given end() as well, so the one test below covers it and
    // never dereferences a missing list.
    auto list = json.is_object() ? json.find("templates") : json.end();
    if (list == json.end() || !list->is_array()) {
        Engine::Log::Error("[WorldBoardTemplateDatabase] \"templates\" is missing or not a list");
        return nullptr;
    }
    auto database = std::make_shared<WorldBoardTemplateDatabase>();
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        std::string name = "entry " + std::to_string(i);
        // The type is checked first because this runs outside the try; an entry without a usable
        // key is logged by its position, such as "entry 3".
        if (entry.is_object() && entry.contains("key") && entry["key"].is_string()) name = entry["key"].get<std::string>();
        try {
            WorldBoardTemplate t = WorldBoardTemplate::FromJson(entry);
            if (const auto error = t.Validate()) {
                Engine::Log::Error("[WorldBoardTemplateDatabase] template \"" + name + "\" refused: " + *error);
                continue;
            }
            // The first valid entry with a key wins, and later ones are dropped.
            if (database->Find(t.key)) {
                Engine::Log::Error("[WorldBoardTemplateDatabase] template \"" + name + "\" refused: the key is taken");
                continue;
            }
            database->templateList.push_back(std::move(t));
        } catch (const std::exception& e) {
            Engine::Log::Error("[WorldBoardTemplateDatabase] template \"" + name + "\" refused: " + e.what());
        }
    }
    // Can be empty when no entry passed, which differs from the nullptr for a missing list.
    return database;
}

}  // namespace App
