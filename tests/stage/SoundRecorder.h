#pragma once
// Hears what the game plays: a silent audio device that writes down every clip started, installed with
// a sound table whose entries play under their own key, so a test reads back the keys played.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "platform/SilentAudioDevice.h"
#include "services/SoundInfo.h"
#include "services/SoundInfoDatabase.h"

namespace StageTest {

class SoundRecorder : public Platform::SilentAudioDevice {
public:
    std::vector<std::string> played;

    void Play(Platform::AudioSourceId source, const Platform::AudioSourceSettings& settings) override {
        played.push_back(settings.clip);
        SilentAudioDevice::Play(source, settings);
    }

    int Count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
    void Clear() { played.clear(); }

    // Every sound effect of the dice table, the roll button and the rewards.
    static std::vector<std::string> StageKeys() {
        return {"SFX_DICE_FOCUS",          "SFX_CONSUME_DICE",     "SFX_DICE_ROLL",         "SFX_GET_REWARD",
                "SFX_GET_REWARD_LEVEL_UP", "SFX_GET_REWARD_GOLD",  "SFX_GET_REWARD_ROLL",   "SFX_GET_REWARD_HEART",
                "SFX_GET_REWARD_ATTACK"};
    }

    // Registers the recorder as the scene's audio device and a sound table holding the keys.
    static std::shared_ptr<SoundRecorder> Install(Engine::Scene& scene, std::vector<std::string> keys = StageKeys()) {
        auto recorder = std::make_shared<SoundRecorder>();
        scene.services().Set<Platform::AudioDevice>(recorder);
        auto table = std::make_shared<App::SoundInfoDatabase>();
        table->masterMixer.name = "Master";
        table->masterMixer.exposedParameters = {{"BgmVolume", "BGM"}, {"SfxVolume", "SFX"}};
        table->mixerGroupList = {{App::SoundType::BGM, "BGM"}, {App::SoundType::SFX, "SFX"}};
        for (const auto& key : keys) {
            App::SoundInfo info;
            info.key = key;
            info.source = key;
            info.type = App::SoundType::SFX;
            table->soundTable.push_back(info);
        }
        scene.resources().Add<App::SoundInfoDatabase>(table);
        return recorder;
    }
};

}  // namespace StageTest
