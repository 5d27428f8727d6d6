/*
 * Turns a JSON object into two icon tables and answers lookups from them. Load reads the file and
 * hands the object to FromJson, which checks entries one at a time through ReadRewardType and
 * ReadSprite, so a bad entry costs only itself. The getters scan the tables in file order and
 * change nothing.
 */
#include "shell/common/IconDatabase.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

constexpr const char* kTag = "IconDatabase";

void LogSkipped(const char* table, size_t index, const std::string& reason) {
    Engine::Log::Error(Engine::TextFormat::Format("[IconDatabase] {0}[{1}] left out: {2}", table, index, reason));
}

// {"sprite": painter key, "size": [width, height]}; the size may be left out (zero: no own size).
std::optional<Sprite> ReadSprite(const nlohmann::json& entry) {
    // The end() test must come first, since the later tests dereference the iterator.
    auto key = entry.find("sprite");
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) return std::nullopt;
    Sprite sprite{key->get<std::string>(), {0, 0}};
    auto size = entry.find("size");
    // A missing size is accepted, but a malformed one such as [64] rejects the whole entry.
    if (size == entry.end()) return sprite;
    if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
        return std::nullopt;
    const float w = (*size)[0].get<float>();
    const float h = (*size)[1].get<float>();
    // A number too large for float, such as 1e39, can turn infinite in the conversion, so
    // finiteness is tested on the floats.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) return std::nullopt;
    sprite.size = {w, h};
    return sprite;
}

// A reward given by member name ("COIN_2") or by its number (22).
std::optional<RewardType> ReadRewardType(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        // The range is tested in 64 bits before narrowing; otherwise 4294967318 would wrap to 22
        // and pass as a known reward.
        if (number < INT32_MIN || number > INT32_MAX || !IsKnownRewardType(static_cast<int32_t>(number)))
            return std::nullopt;
        return static_cast<RewardType>(number);
    }
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // Searches for the name by converting each known number from -1 to 99 back to text. A
        // reward numbered outside that range can be given only by number, so widen the loop when
        // adding one.
        for (int32_t n = -1; n <= 99; ++n)
            if (IsKnownRewardType(n) && ToString(static_cast<RewardType>(n)) == name) return static_cast<RewardType>(n);
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<IconDatabase> IconDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, kTag);
    if (!json) return nullptr;
    return FromJson(*json);
}

std::shared_ptr<IconDatabase> IconDatabase::FromJson(const nlohmann::json& json) {
    auto db = std::make_shared<IconDatabase>();
    if (!json.is_object()) {
        // Here a non-object gives an empty database, not null, so lookups on it simply find
        // nothing.
        Engine::Log::Error("[IconDatabase] the icon table is not a JSON object");
        return db;
    }
    // A table that is missing or not an array is passed over without a log entry and stays empty.
    if (auto table = json.find("rewardIconTable"); table != json.end() && table->is_array()) {
        for (size_t i = 0; i < table->size(); ++i) {
            const auto& entry = (*table)[i];
            // contains() guards the subscript, because reading an absent key from a const JSON
            // object is not allowed.
            auto key = entry.is_object() && entry.contains("key") ? ReadRewardType(entry["key"]) : std::nullopt;
            if (!key) {
                LogSkipped("rewardIconTable", i, "no known reward type");
                continue;
            }
            auto sprite = ReadSprite(entry);
            if (!sprite) {
                LogSkipped("rewardIconTable", i, "no valid sprite for " + ToString(*key));
                continue;
            }
            db->rewardIconTable.push_back(RewardTypeSpritePair{*key, *sprite});
        }
    }
    if (auto table = json.find("commonIconTable"); table != json.end() && table->is_array()) {
        for (size_t i = 0; i < table->size(); ++i) {
            const auto& entry = (*table)[i];
            if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
                LogSkipped("commonIconTable", i, "no key");
                continue;
            }
            const std::string key = entry["key"].get<std::string>();
            auto sprite = ReadSprite(entry);
            if (!sprite) {
                LogSkipped("commonIconTable", i, "no valid sprite for " + key);
                continue;
            }
            // Duplicates are stored too, but the lookup stops at the first, so a later entry
            // cannot override an earlier one.
            db->commonIconTable.push_back(StringSpritePair{key, *sprite});
        }
    }
    return db;
}

std::optional<Sprite> IconDatabase::GetCommonIconSprite(const std::string& key) const {
    for (const StringSpritePair& pair : commonIconTable)
        if (pair.key == key) return pair.sprite;
    return std::nullopt;
}

std::optional<Sprite> IconDatabase::GetRewardIconSprite(RewardType key) const {
    for (const RewardTypeSpritePair& pair : rewardIconTable)
        if (pair.key == key) return pair.sprite;
    return std::nullopt;
}

}  // namespace App
