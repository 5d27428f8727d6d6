#pragma once
// A sound output that is opened later than the scene is built: opening the real one (the sound server,
// the mixer) can take a tenth of a second, which the window's first frame should not wait for. Until
// Open() the device takes everything the game does and plays nothing; at Open() it opens the real device,
// loads the clips asked for so far, sets the group volumes, and starts the looping clips (music) that
// are still meant to play. One-shot sounds asked for before then are not heard. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/AudioDevice.h"

namespace Platform {

class DeferredAudioDevice : public AudioDevice {
public:
    explicit DeferredAudioDevice(std::function<std::shared_ptr<AudioDevice>()> open);

    // Opens the real device (once); a factory that gives nothing leaves the device silent.
    void Open();
    bool IsOpen() const { return opened; }

    bool LoadClip(const std::string& clipKey) override;
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioSourceSettings& settings) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetGroupVolume(const std::string& mixerGroup, float decibels) override;

private:
    struct Source {
        AudioSourceId real = 0;
        // Before Open: the looping clip the source is meant to be playing.
        std::unique_ptr<AudioSourceSettings> looping;
    };

    std::function<std::shared_ptr<AudioDevice>()> open;
    std::shared_ptr<AudioDevice> device;
    bool opened = false;
    std::set<std::string> clips;
    std::map<std::string, float> volumes;
    std::map<AudioSourceId, Source> sources;
    AudioSourceId nextId = 1;
};

}  // namespace Platform
