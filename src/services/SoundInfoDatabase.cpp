/*
 * Turns the JSON sound table into a database and answers lookups on it. Load hands the parsed file
 * to FromJson, which fills the master mixer, the mixer groups and the sounds one section at a
 * time; a section that is missing or of the wrong JSON type leaves its part empty. Sound lookups
 * return pointers into soundTable, so they hold only while that vector is left unaltered. The
 * lookup by key builds its index lazily, so even a const call can write to the database.
 */
#include "services/SoundInfoDatabase.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

constexpr const char* kTag = "SoundInfoDatabase";

// The index is the zero-based position in the JSON array, so "soundTable[3]" is the fourth entry
// of the file, not of the loaded table, which is shorter once an entry was left out.
void LogSkipped(const std::string& list, size_t index, const std::string& reason) {
    Engine::Log::Error(Engine::TextFormat::Format("[SoundInfoDatabase] {0}[{1}] left out: {2}", list, index, reason));
}

// A kind given by name ("BGM") or by number (1).
std::optional<SoundType> ReadSoundType(const nlohmann::json& value) {
    if (value.is_string()) return SoundTypeFromString(value.get<std::string>());
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        // The number is compared with the known kinds at full width instead of being cast to
        // SoundType, so an unknown or huge number gives no kind rather than an invalid enum value.
        for (SoundType type : {SoundType::MASTER, SoundType::BGM, SoundType::SFX})
            if (static_cast<int64_t>(type) == number) return type;
    }
    return std::nullopt;
}

// Checks run from key to volume, and the first failure drops the whole entry. The key is read
// first because the later messages name the sound by it.
std::optional<SoundInfo> ReadSoundInfo(const nlohmann::json& entry, size_t index) {
    if (!entry.is_object()) {
        LogSkipped("soundTable", index, "not an object");
        return std::nullopt;
    }
    SoundInfo info;
    auto key = entry.find("key");
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
        LogSkipped("soundTable", index, "no key");
        return std::nullopt;
    }
    info.key = key->get<std::string>();
    auto source = entry.find("source");
    if (source == entry.end() || !source->is_string() || source->get<std::string>().empty()) {
        LogSkipped("soundTable", index, "no source clip for " + info.key);
        return std::nullopt;
    }
    info.source = source->get<std::string>();
    auto type = entry.find("type");
    // A missing type is treated like an unreadable one: the entry is dropped, and the SFX default
    // of SoundInfo is not used.
    std::optional<SoundType> kind = type == entry.end() ? std::nullopt : ReadSoundType(*type);
    if (!kind) {
        LogSkipped("soundTable", index, "no valid type for " + info.key);
        return std::nullopt;
    }
    info.type = *kind;
    // Both flags are optional and count as false when absent.
    info.isLoop = entry.value("isLoop", false);
    info.isAutoRelease = entry.value("isAutoRelease", false);
    auto volume = entry.find("volume");
    // Without a volume the entry keeps the 0.5 of SoundInfo. A volume of another JSON type drops
    // the entry, while a number outside the range is only pulled to the nearest limit: 1.5 plays
    // at 1 and -0.2 at 0, each with a warning.
    if (volume != entry.end()) {
        if (!volume->is_number() || !std::isfinite(volume->get<double>())) {
            LogSkipped("soundTable", index, "volume of " + info.key + " is not a number");
            return std::nullopt;
        }
        const float wanted = volume->get<float>();
        info.volume = std::clamp(wanted, 0.0f, 1.0f);
        if (info.volume != wanted)
            Engine::Log::Warning(Engine::TextFormat::Format(
                "[SoundInfoDatabase] volume {0} of {1} is outside 0..1 and was clamped", wanted, info.key));
    }
    return info;
}

}  // namespace

std::shared_ptr<SoundInfoDatabase> SoundInfoDatabase::Load(const std::filesystem::path& path) {
    auto json = AssetFile::ReadObject(path, kTag);
    if (!json) return nullptr;
    return FromJson(*json);
}

std::shared_ptr<SoundInfoDatabase> SoundInfoDatabase::FromJson(const nlohmann::json& json) {
    auto db = std::make_shared<SoundInfoDatabase>();
    // Here a wrong root gives an empty database, not null; Load returns null only when no object
    // could be read from the file.
    if (!json.is_object()) {
        Engine::Log::Error("[SoundInfoDatabase] the sound table is not a JSON object");
        return db;
    }
    if (auto mixer = json.find("masterMixer"); mixer != json.end() && mixer->is_object()) {
        db->masterMixer.name = mixer->value("name", std::string());
        if (auto exposed = mixer->find("exposedParameters"); exposed != mixer->end() && exposed->is_object()) {
            for (auto it = exposed->begin(); it != exposed->end(); ++it) {
                if (it.value().is_string()) {
                    // Maps the exposed parameter to the name of the group it controls;
                    // SoundManager goes from parameter to group when it sets a volume.
                    db->masterMixer.exposedParameters[it.key()] = it.value().get<std::string>();
                } else {
                    Engine::Log::Error("[SoundInfoDatabase] exposed parameter " + it.key() + " names no group");
                }
            }
        }
    }
    if (auto groups = json.find("mixerGroupList"); groups != json.end() && groups->is_array()) {
        for (size_t i = 0; i < groups->size(); ++i) {
            const auto& entry = (*groups)[i];
            // The key is tested before entry["type"] because operator[] on a const JSON object
            // requires the key to exist.
            auto type = entry.is_object() && entry.contains("type") ? ReadSoundType(entry["type"]) : std::nullopt;
            auto group = entry.is_object() ? entry.find("mixerGroup") : entry.end();
            if (!type || group == entry.end() || !group->is_string()) {
                LogSkipped("mixerGroupList", i, "needs a type and a mixerGroup");
                continue;
            }
            // File order is kept and matters: when two pairs have the same type, SelectMixerGroup
            // returns the earlier one.
            db->mixerGroupList.push_back(EnumMixerGroupPair{*type, group->get<std::string>()});
        }
    }
    if (auto table = json.find("soundTable"); table != json.end() && table->is_array()) {
        for (size_t i = 0; i < table->size(); ++i)
            if (auto info = ReadSoundInfo((*table)[i], i)) db->soundTable.push_back(std::move(*info));
    }
    return db;
}

const SoundInfo* SoundInfoDatabase::SelectSoundInfo(const std::function<bool(const SoundInfo&)>& _predicate) const {
    std::vector<const SoundInfo*> fitting;
    for (const SoundInfo& info : soundTable)
        if (_predicate(info)) fitting.push_back(&info);
    if (fitting.empty()) return nullptr;
    // A single match returns without a draw, so only sounds with variants advance variantRandom.
    if (fitting.size() == 1) return fitting.front();
    const int32_t pick = variantRandom.Range(0, static_cast<int32_t>(fitting.size()));
    return fitting[static_cast<size_t>(pick)];
}

const SoundInfo* SoundInfoDatabase::SelectSoundInfoOfKey(const std::string& _key) const {
    // The table counts as replaced when its address or its length differs from the indexed one.
    // The index holds pointers into soundTable, so after a reallocation the old ones must be
    // dropped before any is used. A key edited in place changes neither value and would not be
    // noticed.
    if (indexedTable != soundTable.data() || indexedSize != soundTable.size()) {
        keyIndex.clear();
        for (const SoundInfo& info : soundTable) keyIndex[info.key].push_back(&info);
        indexedTable = soundTable.data();
        indexedSize = soundTable.size();
    }
    const auto found = keyIndex.find(_key);
    if (found == keyIndex.end() || found->second.empty()) return nullptr;
    const std::vector<const SoundInfo*>& fitting = found->second;
    if (fitting.size() == 1) return fitting.front();
    // The index keeps table order, so the candidates stand in the same order as in SelectSoundInfo
    // and the same draw picks the same variant.
    const int32_t pick = variantRandom.Range(0, static_cast<int32_t>(fitting.size()));
    return fitting[static_cast<size_t>(pick)];
}

std::optional<std::string> SoundInfoDatabase::SelectMixerGroup(
    const std::function<bool(const EnumMixerGroupPair&)>& _predicate) const {
    for (const EnumMixerGroupPair& pair : mixerGroupList)
        if (_predicate(pair)) return pair.mixerGroup;
    // No matching pair is a normal result; SoundManager then passes an empty group name to the
    // source.
    return std::nullopt;
}

}  // namespace App
