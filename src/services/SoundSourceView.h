#pragma once
// One pooled audio source: it is set up with a sound of the table, started, and reports once when the
// sound has ended. A looping sound never ends by itself.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/AudioDevice.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "services/SoundInfo.h"
#include "services/SoundType.h"

namespace App {

class SoundSourceView : public Engine::Component {
public:
    std::string id;
    std::string key;
    SoundType type = SoundType::SFX;

    // --- Playback ---
    // Stores id, key and type and prepares the clip, loop flag, volume and output group (empty: the
    // default output); the source does not start.
    void SetupSound(const std::string& _id, const std::string& _key, const SoundInfo& _soundInfo,
                    const std::string& _mixerGroup);
    // Starts the source. The stream emits the id once, in the first frame in which the source no
    // longer plays; stopping or setting up again silences the stream of the earlier playback.
    Rx::Observable<std::string> PlaySound();
    // PlaySound in two steps: StartSound starts the source and tells whether it plays on (a silent output
    // is over with a one-shot as it starts: nothing is left to wait for); Ended is the stream PlaySound
    // gives, for a sound that plays on.
    bool StartSound();
    Rx::Observable<std::string> Ended();
    void StopSound();
    bool IsPlaying() const;

    // --- Inspection ---
    const Platform::AudioSourceSettings& settings() const { return sourceSettings; }

protected:
    void Awake() override;
    void Update() override;
    // The end of a sound is taken up on the next frame. (Headless, a sound ends only when it is stopped
    // or over as it starts, never with the clock alone.)
    bool UpdateNeedsEveryFrame() const override;
    void OnDestroy() override;

private:
    Platform::AudioDevice& Source();

    std::shared_ptr<Platform::AudioDevice> device;
    Platform::AudioSourceId source = 0;
    Platform::AudioSourceSettings sourceSettings;
    std::unique_ptr<Rx::Subject<std::string>> playback;
};

}  // namespace App
