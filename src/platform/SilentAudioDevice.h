#pragma once
// The device of a headless run: nothing is heard, but sources and volumes behave as on a real device.
// A one-shot clip is over as soon as it starts; a looping clip plays until it is stopped.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/AudioDevice.h"

namespace Platform {

class SilentAudioDevice : public AudioDevice {
public:
    // --- AudioDevice ---
    bool LoadClip(const std::string& clipKey) override;
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioSourceSettings& settings) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetGroupVolume(const std::string& mixerGroup, float decibels) override;

    // --- Inspection ---
    // The last volume set for the group; none before the first.
    std::optional<float> GroupVolume(const std::string& mixerGroup) const;
    int SourceCount() const { return static_cast<int>(sources.size()); }

private:
    std::set<AudioSourceId> sources;
    std::set<AudioSourceId> looping;
    std::map<std::string, float> groupVolumes;
    AudioSourceId nextId = 1;
};

}  // namespace Platform
