#pragma once
// The sound table: every sound the game plays by key, the mixer groups each kind plays through and
// the master mixer whose exposed volumes the settings switch. Loaded from content/sound_table.json.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetSingleton.h"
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
    // An entry that satisfies the predicate, chosen uniformly among all that do (the scene's random
    // source is drawn only when more than one does); null when none does.
    const SoundInfo* SelectSoundInfo(const std::function<bool(const SoundInfo&)>& _predicate) const;
    // The mixer group of the first pair that satisfies the predicate.
    std::optional<std::string> SelectMixerGroup(const std::function<bool(const EnumMixerGroupPair&)>& _predicate) const;
    const AudioMixer& GetMasterMixer() const { return masterMixer; }
};

}  // namespace App
