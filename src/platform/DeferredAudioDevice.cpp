/*
 * Hands out source ids of its own and keeps the real device's id beside each, so an id taken
 * before Open() stays good afterwards. Until then calls are only recorded in clips, volumes and
 * sources. Open() replays that record once, and later calls go through under the real id. If the
 * factory gives no device, sources are still tracked but nothing plays.
 */
#include "platform/DeferredAudioDevice.h"

namespace Platform {

DeferredAudioDevice::DeferredAudioDevice(std::function<std::shared_ptr<AudioDevice>()> open) : open(std::move(open)) {}

void DeferredAudioDevice::Open() {
    if (opened) return;
    opened = true;
    device = open ? open() : nullptr;
    // Dropping the factory frees whatever it captured; it is not needed again.
    open = nullptr;
    if (device) {
        for (const auto& clip : clips) device->LoadClip(clip);
        for (const auto& [group, decibels] : volumes) device->SetGroupVolume(group, decibels);
    }
    // Clips and volumes are already set, so a resumed loop starts at its group's volume.
    for (auto& [id, source] : sources) {
        if (device) {
            source.real = device->CreateSource();
            if (source.looping) device->Play(source.real, *source.looping);
        }
        // Without a device this also makes IsPlaying answer false from here on.
        source.looping.reset();
    }
}

bool DeferredAudioDevice::LoadClip(const std::string& clipKey) {
    if (opened) return device && device->LoadClip(clipKey);
    // Whether the real device can make it is known only once it is open; until then the clip is taken.
    clips.insert(clipKey);
    return true;
}

AudioSourceId DeferredAudioDevice::CreateSource() {
    const AudioSourceId id = nextId++;
    Source& source = sources[id];
    if (device) source.real = device->CreateSource();
    return id;
}

void DeferredAudioDevice::DestroySource(AudioSourceId id) {
    auto found = sources.find(id);
    if (found == sources.end()) return;
    if (device) device->DestroySource(found->second.real);
    sources.erase(found);
}

void DeferredAudioDevice::Play(AudioSourceId id, const AudioSourceSettings& settings) {
    auto found = sources.find(id);
    if (found == sources.end()) return;
    if (device) return device->Play(found->second.real, settings);
    if (!opened) {
        clips.insert(settings.clip);
        // A one-shot clears the loop recorded earlier for this source, so Open() does not start it
        // again.
        found->second.looping = settings.loop ? std::make_unique<AudioSourceSettings>(settings) : nullptr;
    }
}

void DeferredAudioDevice::Stop(AudioSourceId id) {
    auto found = sources.find(id);
    if (found == sources.end()) return;
    if (device) return device->Stop(found->second.real);
    found->second.looping.reset();
}

bool DeferredAudioDevice::IsPlaying(AudioSourceId id) const {
    auto found = sources.find(id);
    if (found == sources.end()) return false;
    if (device) return device->IsPlaying(found->second.real);
    return found->second.looping != nullptr;
}

void DeferredAudioDevice::SetGroupVolume(const std::string& mixerGroup, float decibels) {
    if (device) return device->SetGroupVolume(mixerGroup, decibels);
    volumes[mixerGroup] = decibels;
}

}  // namespace Platform
