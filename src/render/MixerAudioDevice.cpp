/*
 * Plays synthesised clips through SDL_mixer, one mixer channel per source. Play halts the source's
 * channel, makes the clip if it is not cached, sets the volume and starts the chunk. The
 * constructor must learn the real output rate and channel count first, because LoadClip builds its
 * samples in that layout. Clips stay cached until the destructor runs, and a new group gain is
 * pushed to the channels of existing sources at once.
 */
#include "render/MixerAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "platform/SilentAudioDevice.h"
#include "render/SoundSynth.h"

namespace Render {
namespace {

constexpr int kFirstChannels = 16;

// Drivers that open without a sound card behind them: nothing would be heard.
bool IsSilentDriver(const char* driver) {
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0;
}

}  // namespace

// The driver's name is known only once audio is open, so a device is built first and dropped again
// if the driver turns out to be silent.
std::shared_ptr<Platform::AudioDevice> MixerAudioDevice::Open() {
    try {
        auto device = std::make_shared<MixerAudioDevice>();
        if (!IsSilentDriver(SDL_GetCurrentAudioDriver())) return device;
        Engine::Log::Info("[MixerAudioDevice] playing without sound: no sound card behind the audio driver");
        return std::make_shared<Platform::SilentAudioDevice>();
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("[MixerAudioDevice] playing without sound: ") + e.what());
        return std::make_shared<Platform::SilentAudioDevice>();
    }
}

MixerAudioDevice::MixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    if (Mix_OpenAudio(SoundSynth::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        // Copied before the shutdown, which could replace SDL's error text.
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(error);
    }
    // The output may run at another rate or in stereo; clips are made to match it.
    Uint16 format = 0;
    if (Mix_QuerySpec(&outputRate, &format, &outputChannels) == 0 || format != AUDIO_S16SYS) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("unexpected sound output format");
    }
    channels = Mix_AllocateChannels(kFirstChannels);
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops before the chunks go, and the chunks go before the mixer closes. The sample
    // vectors are destroyed only after this body, so no chunk outlives its data.
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::LoadClip(const std::string& clipKey) {
    if (clips.count(clipKey)) return true;
    Clip clip;
    const std::vector<int16_t> mono = SoundSynth::Synthesize(clipKey, outputRate);
    const size_t width = static_cast<size_t>(std::max(outputChannels, 1));
    clip.samples.resize(mono.size() * width);
    // Repeats each mono sample once per output channel: 5, 7 becomes 5, 5, 7, 7 in stereo.
    for (size_t i = 0; i < mono.size(); ++i)
        for (size_t c = 0; c < width; ++c) clip.samples[i * width + c] = mono[i];
    // The chunk plays straight from the samples, which the clip keeps.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    if (!clip.chunk) return false;
    // Moving the vector keeps its buffer, so the chunk's pointer into the samples stays valid.
    clips.emplace(clipKey, std::move(clip));
    return true;
}

int MixerAudioDevice::FreeChannel() {
    for (int channel = 0;; ++channel) {
        // With all 16 channels taken, the search reaches 16 and asks the mixer for 32; if it gives
        // no more, the result is -1.
        if (channel >= channels) channels = Mix_AllocateChannels(std::max(channels * 2, kFirstChannels));
        if (channel >= channels) return -1;
        const bool used = std::any_of(sources.begin(), sources.end(),
                                      [channel](const auto& entry) { return entry.second.channel == channel; });
        if (!used) return channel;
    }
}

Platform::AudioSourceId MixerAudioDevice::CreateSource() {
    const Platform::AudioSourceId id = nextId++;
    // With no channel left the source still exists, but Play ignores it.
    sources[id].channel = FreeChannel();
    return id;
}

void MixerAudioDevice::DestroySource(Platform::AudioSourceId source) {
    Stop(source);
    sources.erase(source);
}

void MixerAudioDevice::Play(Platform::AudioSourceId source, const Platform::AudioSourceSettings& settings) {
    auto it = sources.find(source);
    if (it == sources.end() || it->second.channel < 0) return;
    it->second.settings = settings;
    // The old sound stops even if the new clip cannot be loaded.
    Mix_HaltChannel(it->second.channel);
    if (!LoadClip(settings.clip)) return;
    ApplyVolume(it->second);
    Mix_PlayChannel(it->second.channel, clips.at(settings.clip).chunk, settings.loop ? -1 : 0);
}

void MixerAudioDevice::Stop(Platform::AudioSourceId source) {
    auto it = sources.find(source);
    if (it != sources.end() && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
}

bool MixerAudioDevice::IsPlaying(Platform::AudioSourceId source) const {
    auto it = sources.find(source);
    return it != sources.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

void MixerAudioDevice::SetGroupVolume(const std::string& mixerGroup, float decibels) {
    groupGains[mixerGroup] = SoundSynth::DecibelsToGain(decibels);
    for (const auto& [id, source] : sources) ApplyVolume(source);
}

float MixerAudioDevice::GroupGain(const std::string& mixerGroup) const {
    auto it = groupGains.find(mixerGroup);
    return it == groupGains.end() ? 1.0f : it->second;
}

void MixerAudioDevice::ApplyVolume(const Source& source) const {
    if (source.channel < 0) return;
    float gain = std::clamp(source.settings.volume, 0.0f, 1.0f) * GroupGain(kMasterGroup);
    // Master is already in the gain, so a source in that group must not get it twice.
    if (!source.settings.mixerGroup.empty() && source.settings.mixerGroup != kMasterGroup)
        gain *= GroupGain(source.settings.mixerGroup);
    // Volume 0.5 in a group with gain 0.5 and Master at 1 gives 0.25 * 128 + 0.5 = 32.5, passed on
    // as 32.
    Mix_Volume(source.channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace Render
