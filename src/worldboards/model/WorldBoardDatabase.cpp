#include "worldboards/model/WorldBoardDatabase.h"

#include <algorithm>

#include "engine/AssetFile.h"
#include "engine/Log.h"

namespace App {

int32_t WorldBoardDatabase::GetBoardPoolSize(int32_t _world) {
    const auto& table = Instance()->worldBoardListTable;
    if (table.empty()) return 0;
    const int32_t last = static_cast<int32_t>(table.size()) - 1;
    const int32_t world = std::max(0, std::min(_world, last));
    return static_cast<int32_t>(table[world].worldBoardList.size());
}

std::shared_ptr<WorldBoardDatabase> WorldBoardDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, "WorldBoardDatabase");
    return json ? FromJson(*json) : nullptr;
}

std::shared_ptr<WorldBoardDatabase> WorldBoardDatabase::FromJson(const nlohmann::json& json) {
    auto table = json.find("worldBoardListTable");
    if (!json.is_object() || table == json.end() || !table->is_array()) {
        Engine::Log::Error("[WorldBoardDatabase] \"worldBoardListTable\" is missing or not a list");
        return nullptr;
    }
    auto database = std::make_shared<WorldBoardDatabase>();
    for (const auto& entry : *table) {
        WorldBoardList pool;
        auto boards = entry.is_object() ? entry.find("worldBoardList") : entry.end();
        if (boards != entry.end() && boards->is_array()) {
            for (const auto& key : *boards) {
                if (key.is_string() && !key.get<std::string>().empty()) pool.worldBoardList.push_back(key.get<std::string>());
                else Engine::Log::Warning("[WorldBoardDatabase] skipped a pool entry that is not a template name");
            }
        } else {
            Engine::Log::Warning("[WorldBoardDatabase] a world without \"worldBoardList\" gets an empty pool");
        }
        database->worldBoardListTable.push_back(std::move(pool));
    }
    return database;
}

}  // namespace App
