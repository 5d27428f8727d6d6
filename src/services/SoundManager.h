#pragma once
// Plays every music track and sound effect of the game by its key in the sound table. Each sound gets
// a pooled source; an effect gives it back when it ends, a music track when it is replaced or stopped.
// One music track plays at a time. While active, the music and effect volumes follow the player's
// settings (AppState::IsBgmActive / IsSfxActive). The audio device comes from the scene's services,
// the silent device when none was given.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/SceneSingleton.h"
#include "platform/AudioDevice.h"
#include "services/SoundSourceView.h"
#include "services/SoundSourceViewPool.h"

namespace App {

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr int kPreparedSources = 10;
    static constexpr int kPreparedPerFrame = 2;
    static constexpr float kAudibleDecibels = 0.0f;
    static constexpr float kMutedDecibels = -80.0f;

    // Template of a pooled source; empty for plain source objects.
    std::string soundVeiwTamplate;
    std::unique_ptr<SoundSourceViewPool> soundPool;
    // Playback id -> the source playing it: exactly the sources in use.
    std::map<std::string, SoundSourceView*> dict;

    // --- Playing ---
    // Plays a sound of the key; a key missing from the table plays nothing (logged once per key).
    void PlaySound(const std::string& _key);
    // Stops the playback of that id; without one, every playing sound whose key is `_id`.
    void StopSound(const std::string& _id);
    void StopBGM();

    // --- Device ---
    // The scene's audio device; the silent device is registered when none is.
    static std::shared_ptr<Platform::AudioDevice> Device();

protected:
    void SingletonAwakened() override;
    void SingletonStarted() override;
    void OnEnable() override;

private:
    void Release(const std::string& _id);
    void ApplyVolumes(bool bgmActive, bool sfxActive);
    void SetMixerVolume(const std::string& parameter, float decibels);
    SoundSourceViewPool& Pool();
    std::string NewPlaybackId();

    std::mt19937_64 idSource{std::random_device{}()};
    std::set<std::string> reportedUnknownKeys;
    std::set<std::string> reportedMixerParameters;
};

}  // namespace App
