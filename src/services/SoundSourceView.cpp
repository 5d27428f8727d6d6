#include "services/SoundSourceView.h"

#include "services/SoundManager.h"

namespace App {

void SoundSourceView::SetupSound(const std::string& _id, const std::string& _key, const SoundInfo& _soundInfo,
                                 const std::string& _mixerGroup) {
    Platform::AudioDevice& out = Source();
    out.Stop(source);
    playback.reset();
    id = _id;
    key = _key;
    type = _soundInfo.type;
    sourceSettings = Platform::AudioSourceSettings{_soundInfo.source, _soundInfo.volume, _soundInfo.isLoop, _mixerGroup};
}

Rx::Observable<std::string> SoundSourceView::PlaySound() {
    StartSound();
    return Ended();
}

bool SoundSourceView::StartSound() {
    playback.reset();
    Platform::AudioDevice& out = Source();
    out.Play(source, sourceSettings);
    return out.IsPlaying(source);
}

Rx::Observable<std::string> SoundSourceView::Ended() {
    playback = std::make_unique<Rx::Subject<std::string>>();
    return playback->AsObservable().Take(1);
}

void SoundSourceView::StopSound() {
    playback.reset();
    if (device) device->Stop(source);
}

bool SoundSourceView::IsPlaying() const { return device && device->IsPlaying(source); }

// The device source is made with the view, so a prepared view costs nothing when a sound starts.
void SoundSourceView::Awake() { Source(); }

bool SoundSourceView::UpdateNeedsEveryFrame() const { return playback && !IsPlaying(); }

void SoundSourceView::Update() {
    if (!playback || IsPlaying()) return;
    // Taken out first: the observer usually releases this source, which may set it up again.
    auto ended = std::move(playback);
    ended->OnNext(id);
}

void SoundSourceView::OnDestroy() {
    playback.reset();
    if (device) device->DestroySource(source);
    device.reset();
}

Platform::AudioDevice& SoundSourceView::Source() {
    if (!device) {
        device = SoundManager::Device();
        source = device->CreateSource();
    }
    return *device;
}

}  // namespace App
