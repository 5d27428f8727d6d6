#pragma once
// The sound table: every sound the game plays by key, the mixer groups each kind plays through and
// the master mixer whose exposed volumes the settings switch. Loaded from content/sound_table.json.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"
#include "engine/Random.h"
#include "services/AudioMixer.h"
#include "services/EnumMixerGroupPair.h"
#include "services/SoundInfo.h"

namespace App {

class SoundInfoDatabase : public AssetSingleton<SoundInfoDatabase> {
public:
    AudioMixer masterMixer;
    std::vector<EnumMixerGroupPair> mixerGroupList;
    std::vector<SoundInfo> soundTable;

    // --- Loading ---
    // Entries that cannot be read are logged and left out. Null (and logged) when the file is missing
    // or is not a JSON object.
    static std::shared_ptr<SoundInfoDatabase> Load(const std::filesystem::path& path);
    static std::shared_ptr<SoundInfoDatabase> FromJson(const nlohmann::json& json);

    // --- Lookups ---
    // An entry that satisfies the predicate, chosen uniformly among all that do; null when none does.
    // Variants draw from the table's own source, never the game's: adding a variant to the table must
    // not change the dice of a seeded game.
    const SoundInfo* SelectSoundInfo(const std::function<bool(const SoundInfo&)>& _predicate) const;
    // The mixer group of the first pair that satisfies the predicate.
    // SelectSoundInfo of the entries with that key, found through an index of the keys made on first
    // use (the table is read-only once loaded); the same draw among variants.
    const SoundInfo* SelectSoundInfoOfKey(const std::string& _key) const;
    std::optional<std::string> SelectMixerGroup(const std::function<bool(const EnumMixerGroupPair&)>& _predicate) const;
    const AudioMixer& GetMasterMixer() const { return masterMixer; }

private:
    mutable Engine::Random variantRandom;
    // Key -> the entries of that key in table order; remade when the table was replaced.
    mutable std::unordered_map<std::string, std::vector<const SoundInfo*>> keyIndex;
    mutable const SoundInfo* indexedTable = nullptr;
    mutable size_t indexedSize = 0;
};

}  // namespace App
