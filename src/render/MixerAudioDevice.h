#pragma once
// The desktop sound output on SDL_mixer: clips are synthesised (SoundSynth) when first loaded, each
// source plays on a mixer channel of its own, and a source's loudness is its volume times the gain of
// its group times the master group ("Master"). Open() gives the silent device when no sound card is
// there (headless runs, CI, SDL_AUDIODRIVER=dummy), so a missing device never stops the game.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

struct Mix_Chunk;

namespace Render {

class MixerAudioDevice : public Platform::AudioDevice {
public:
    static constexpr const char* kMasterGroup = "Master";

    // The mixer device when an output can be opened, else the silent device.
    static std::shared_ptr<Platform::AudioDevice> Open();

    // Throws std::runtime_error when no output can be opened. Opens any driver, even one that is heard
    // nowhere (Open() does not use those).
    MixerAudioDevice();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // --- AudioDevice ---
    bool LoadClip(const std::string& clipKey) override;
    Platform::AudioSourceId CreateSource() override;
    void DestroySource(Platform::AudioSourceId source) override;
    void Play(Platform::AudioSourceId source, const Platform::AudioSourceSettings& settings) override;
    void Stop(Platform::AudioSourceId source) override;
    bool IsPlaying(Platform::AudioSourceId source) const override;
    void SetGroupVolume(const std::string& mixerGroup, float decibels) override;

    // --- Inspection ---
    // Gain of a group (1 before any volume is set).
    float GroupGain(const std::string& mixerGroup) const;

private:
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Source {
        int channel = -1;
        Platform::AudioSourceSettings settings;
    };

    void ApplyVolume(const Source& source) const;
    int FreeChannel();

    std::map<std::string, Clip> clips;
    std::map<Platform::AudioSourceId, Source> sources;
    std::map<std::string, float> groupGains;
    Platform::AudioSourceId nextId = 1;
    int channels = 0;
    int outputRate = 0;
    int outputChannels = 1;
};

}  // namespace Render
