/*
 * Keeps the state of an audio device without producing sound. Only looping sources count as
 * playing, until they are stopped, destroyed or played again without the loop; a one-shot sound
 * counts as finished at once.
 */
#include "platform/SilentAudioDevice.h"

namespace Platform {

bool SilentAudioDevice::LoadClip(const std::string& clipKey) { return !clipKey.empty(); }

AudioSourceId SilentAudioDevice::CreateSource() {
    const AudioSourceId id = nextId++;
    sources.insert(id);
    return id;
}

void SilentAudioDevice::DestroySource(AudioSourceId source) {
    sources.erase(source);
    // Otherwise a destroyed source would still be reported as playing.
    looping.erase(source);
}

void SilentAudioDevice::Play(AudioSourceId source, const AudioSourceSettings& settings) {
    // Ignoring unknown ids keeps looping a subset of sources.
    if (!sources.count(source)) return;
    if (settings.loop) {
        looping.insert(source);
    } else {
        looping.erase(source);
    }
}

void SilentAudioDevice::Stop(AudioSourceId source) { looping.erase(source); }

bool SilentAudioDevice::IsPlaying(AudioSourceId source) const { return looping.count(source) > 0; }

void SilentAudioDevice::SetGroupVolume(const std::string& mixerGroup, float decibels) {
    groupVolumes[mixerGroup] = decibels;
}

std::optional<float> SilentAudioDevice::GroupVolume(const std::string& mixerGroup) const {
    auto it = groupVolumes.find(mixerGroup);
    // Nothing means the volume was never set, which differs from a volume set to 0 decibels.
    if (it == groupVolumes.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<AudioDevice> AudioDevice::Silent() { return std::make_shared<SilentAudioDevice>(); }

}  // namespace Platform
