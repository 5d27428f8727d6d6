/*
 * Reads the table of board pools from JSON and answers static queries on the loaded instance.
 * Queries reach a pool through Pool, which clamps the world index, while positions inside a pool
 * are checked and not clamped. The random queries draw a position first and then look it up in the
 * same pool.
 */
#include "worldboards/model/WorldBoardDatabase.h"

#include <algorithm>
#include <string>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {

const WorldBoardList* WorldBoardDatabase::Pool(int32_t _world) {
    const auto& table = Instance()->worldBoardListTable;
    if (table.empty()) return nullptr;
    const int32_t last = static_cast<int32_t>(table.size()) - 1;
    // With three pools, world 5 gives min(5, 2) = 2 and world -1 gives max(0, -1) = 0. The pointer
    // leads into the instance's own table, so it must not outlive a change of that table.
    return &table[static_cast<size_t>(std::max(0, std::min(_world, last)))];
}

int32_t WorldBoardDatabase::GetBoardPoolSize(int32_t _world) {
    const auto* pool = Pool(_world);
    return pool ? static_cast<int32_t>(pool->worldBoardList.size()) : 0;
}

std::optional<std::string> WorldBoardDatabase::GetRandomWorldBoardByIndex(int32_t _world, int32_t _index) {
    const auto* pool = Pool(_world);
    if (!pool) {
        Engine::Log::Warning("[WorldBoardDatabase] no world skill board pools; world " + std::to_string(_world) +
                             " shows no board");
        return std::nullopt;
    }
    if (_index < 0 || static_cast<size_t>(_index) >= pool->worldBoardList.size()) {
        Engine::Log::Warning(Engine::TextFormat::Format(
            "[WorldBoardDatabase] world {0} has no world skill board {1} (its pool holds {2})", _world, _index,
            pool->worldBoardList.size()));
        return std::nullopt;
    }
    return pool->worldBoardList[static_cast<size_t>(_index)];
}

std::vector<std::string> WorldBoardDatabase::GetWorldBoardList(int32_t _index) {
    const auto* pool = Pool(_index);
    return pool ? pool->worldBoardList : std::vector<std::string>{};
}

std::optional<std::string> WorldBoardDatabase::GetRandomWorldBoard(int32_t _index) {
    const int32_t at = GetRandomWorldIndex(_index);
    // A position of 0 or more means the pool exists and is not empty, so Pool needs no null check
    // below.
    if (at < 0) return std::nullopt;
    return Pool(_index)->worldBoardList[static_cast<size_t>(at)];
}

int32_t WorldBoardDatabase::GetRandomWorldIndex(int32_t _index) {
    const int32_t size = GetBoardPoolSize(_index);
    if (size <= 0) return -1;
    // The result is used directly as a position, so the upper bound has to be exclusive: a pool of
    // 4 may yield 0 to 3.
    return Engine::Scene::Current().random().Range(0, size);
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
        // An entry that is not an object gets the end iterator, so it takes the same path as an
        // object without the list.
        auto boards = entry.is_object() ? entry.find("worldBoardList") : entry.end();
        if (boards != entry.end() && boards->is_array()) {
            for (const auto& key : *boards) {
                // A skipped entry leaves no gap: in a list of "A", 7, "B" the name "B" ends up at
                // position 1.
                if (key.is_string() && !key.get<std::string>().empty()) pool.worldBoardList.push_back(key.get<std::string>());
                else Engine::Log::Warning("[WorldBoardDatabase] skipped a pool entry that is not a template name");
            }
        } else {
            Engine::Log::Warning("[WorldBoardDatabase] a world without \"worldBoardList\" gets an empty pool");
        }
        // The pool is added even when empty, because a world finds its pool by position and
        // dropping one would shift every later world.
        database->worldBoardListTable.push_back(std::move(pool));
    }
    return database;
}

}  // namespace App
