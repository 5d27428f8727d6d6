#pragma once
// The sound output of the machine: clips known by key (loaded from content or synthesised), sources
// that each play one clip at a time, and mixer groups whose volume is set in decibels. The game plays
// through SoundManager; the device is injected through the scene's services (scene.services()), the
// silent device standing in when none is given.

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

using AudioSourceId = int32_t;

// How a source plays its clip. An empty mixer group is the default output.
struct AudioSourceSettings {
    std::string clip;
    float volume = 0.5f;
    bool loop = false;
    std::string mixerGroup;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // --- Clips ---
    // Makes the clip of the key ready to play; false when the device cannot provide it (the source
    // then stays silent, which is not an error of the game).
    virtual bool LoadClip(const std::string& clipKey) = 0;

    // --- Sources ---
    virtual AudioSourceId CreateSource() = 0;
    // Stops the source and frees it; the id is not used again.
    virtual void DestroySource(AudioSourceId source) = 0;
    // Starts the clip on the source from its beginning, replacing whatever it played.
    virtual void Play(AudioSourceId source, const AudioSourceSettings& settings) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    // False once a one-shot clip has reached its end; a looping clip plays until stopped.
    virtual bool IsPlaying(AudioSourceId source) const = 0;

    // --- Mixer ---
    // 0 dB is full volume, -80 dB is silent.
    virtual void SetGroupVolume(const std::string& mixerGroup, float decibels) = 0;

    // A new silent device (a SilentAudioDevice), the stand-in the game takes when the scene has none.
    static std::shared_ptr<AudioDevice> Silent();
};

}  // namespace Platform
