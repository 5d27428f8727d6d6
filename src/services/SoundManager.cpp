/*
 * Plays sounds by key on pooled sources and keeps the player's volume settings applied to the
 * mixer groups. PlaySound picks a table entry, rents a source, starts it and records it in dict
 * under a new playback id; when the source reports its end, StopSound leads to Release, which
 * removes the record and returns the source. Explicit stops take the same path through Release, so
 * dict and the pool stay in step. Clips are loaded and the pool is made on awakening, and the
 * spare sources follow over the next frames.
 */
#include "services/SoundManager.h"

#include <vector>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "core/model/SoundCue.h"
#include "services/SoundInfoDatabase.h"

namespace App {
namespace {

constexpr const char* kBgmVolume = "BgmVolume";
constexpr const char* kSfxVolume = "SfxVolume";

// Makes the sources ahead a few per frame, so that the first sounds of the game create no objects and
// no single frame pays for all of them.
Engine::Routine PrepareSources(SoundSourceViewPool* pool) {
    // The count covers rented sources too, so sounds played meanwhile reduce what is left to make.
    // From an empty pool, 10 sources at 2 per frame take five rounds.
    while (pool->Count() < SoundManager::kPreparedSources) {
        const int missing = SoundManager::kPreparedSources - pool->Count();
        pool->PreloadAsync(missing < SoundManager::kPreparedPerFrame ? missing : SoundManager::kPreparedPerFrame);
        co_await Engine::WaitFrames{1};
    }
}

// The models' and rules' sound effects play through the scene's sound manager.
class ManagerCue final : public SoundCue {
public:
    // Without a sound manager in the scene the cue is dropped silently.
    void PlaySound(const std::string& _key) override {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(_key);
    }
};

ManagerCue managerCue;
// The comma expression registers the cue during static initialization, and the constant exists
// only to run it. managerCue has to stay declared above, so that it is constructed first.
const bool kCueProvided = (SoundCue::Provide(managerCue), true);

}  // namespace

void SoundManager::PlaySound(const std::string& _key) {
    const SoundInfoDatabase* db = SoundInfoDatabase::Instance();
    const SoundInfo* info = db->SelectSoundInfoOfKey(_key);
    if (!info) {
        // insert reports true only for a key not seen before, which limits the warning to one per
        // key.
        if (reportedUnknownKeys.insert(_key).second)
            Engine::Log::Warning(Engine::TextFormat::Format("[SoundManager] No sound of key {0} in the sound table", _key));
        return;
    }
    if (info->type == SoundType::BGM) {
        // Asking for the track that is already playing leaves it running instead of restarting it.
        // Any other track is stopped first, which also frees its source for the Rent below.
        for (const auto& [id, view] : dict)
            if (view->type == SoundType::BGM && view->key == _key) return;
        StopBGM();
    }
    const SoundType type = info->type;
    const std::string group =
        db->SelectMixerGroup([type](const EnumMixerGroupPair& pair) { return pair.type == type; }).value_or("");

    SoundSourceView& view = Pool().Rent();
    // The id stays empty until the source is known to play on, so a sound that ends at once needs
    // no id and never enters dict.
    view.SetupSound(std::string(), _key, *info, group);
    if (!view.StartSound()) {
        // Over as it started (a silent output plays a one-shot so): the source goes back at once, with
        // no playback to follow.
        view.StopSound();
        Pool().Return(view);
        return;
    }
    const std::string id = NewPlaybackId();
    view.id = id;
    dict[id] = &view;
    // Ended must come after StartSound, which discards the stream of the previous playback. The
    // view emits its id field, so that is set before as well.
    view.Ended().Subscribe([this](const std::string& endedId) { StopSound(endedId); });
}

void SoundManager::StopSound(const std::string& _id) {
    if (dict.count(_id)) {
        Release(_id);
        return;
    }
    // Release erases from dict, which would invalidate the iterator of a running loop, so the
    // matching ids are copied out first. StopBGM does the same.
    std::vector<std::string> playing;
    for (const auto& [id, view] : dict)
        if (view->key == _id) playing.push_back(id);
    for (const std::string& id : playing) Release(id);
}

void SoundManager::StopBGM() {
    std::vector<std::string> music;
    for (const auto& [id, view] : dict)
        if (view->type == SoundType::BGM) music.push_back(id);
    for (const std::string& id : music) Release(id);
}

std::shared_ptr<Platform::AudioDevice> SoundManager::Device() {
    auto& services = Engine::Scene::Current().services();
    if (auto device = services.GetShared<Platform::AudioDevice>()) return device;
    std::shared_ptr<Platform::AudioDevice> silent = Platform::AudioDevice::Silent();
    // Registering the silent device makes later calls return this same instance, so sources, clips
    // and volumes all end up on one device.
    services.Set<Platform::AudioDevice>(silent);
    return silent;
}

void SoundManager::SingletonAwakened() {
    auto device = Device();
    // Entries may share a clip; the set loads each one once. A clip that fails to load only logs a
    // warning, and its entries stay in the table.
    std::set<std::string> clips;
    for (const SoundInfo& info : SoundInfoDatabase::Instance()->soundTable) clips.insert(info.source);
    for (const std::string& clip : clips)
        if (!device->LoadClip(clip))
            Engine::Log::Warning(Engine::TextFormat::Format("[SoundManager] The clip {0} could not be loaded", clip));
    // Creates the pool now, because SingletonStarted passes soundPool.get() on without creating
    // it.
    Pool();
}

void SoundManager::SingletonStarted() { StartRoutine(PrepareSources(soundPool.get())); }

void SoundManager::Release(const std::string& _id) {
    auto it = dict.find(_id);
    if (it == dict.end()) return;
    SoundSourceView* view = it->second;
    // The record goes before the source is stopped and returned, so dict never lists a source that
    // is already free. An unknown id has returned above, which makes a second release harmless.
    dict.erase(it);
    view->StopSound();
    Pool().Return(*view);
}

void SoundManager::ApplyVolumes(bool bgmActive, bool sfxActive) {
    // Switching a setting off only lowers the group's volume; the sources play on, so music is
    // heard again from where it has got to.
    SetMixerVolume(kBgmVolume, bgmActive ? kAudibleDecibels : kMutedDecibels);
    SetMixerVolume(kSfxVolume, sfxActive ? kAudibleDecibels : kMutedDecibels);
}

void SoundManager::SetMixerVolume(const std::string& parameter, float decibels) {
    const AudioMixer& mixer = SoundInfoDatabase::Instance()->GetMasterMixer();
    auto group = mixer.GroupOfParameter(parameter);
    if (!group) {
        if (reportedMixerParameters.insert(parameter).second)
            Engine::Log::Error(Engine::TextFormat::Format("[SoundManager] The master mixer {0} exposes no {1}",
                                                          mixer.name, parameter));
        return;
    }
    Device()->SetGroupVolume(*group, decibels);
}

SoundSourceViewPool& SoundManager::Pool() {
    if (!soundPool) soundPool = std::make_unique<SoundSourceViewPool>(gameObject(), soundVeiwTamplate);
    return *soundPool;
}

std::string SoundManager::NewPlaybackId() {
    // A random (version 4) identifier. Drawn from the manager's own generator, not the game's random
    // source, so that sounds never shift the draws of a seeded game.
    const uint64_t high = (idSource() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Forces the top two bits to binary 10, the variant mark, so the fourth group starts with 8,
    // 9, a or b. The mask on the high half likewise makes the third group start with 4.
    const uint64_t low = (idSource() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 8-4-4-4-12 lower-case hex digits, written out by hand (a sound plays with every click).
    static constexpr char kDigits[] = "0123456789abcdef";
    // Filled with dashes up front, so each ++at below just steps over one, at positions 8, 13, 18
    // and 23.
    std::string text(36, '-');
    size_t at = 0;
    const auto put = [&](uint64_t bits, int digits) {
        // Writes the lowest `digits` hex digits, highest first, and ignores the bits above them:
        // 0x4A3F with 4 digits uses shifts 12, 8, 4 and 0 and gives "4a3f".
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text[at++] = kDigits[(bits >> shift) & 0xF];
    };
    put(high >> 32, 8);
    ++at;
    put(high >> 16, 4);
    ++at;
    put(high, 4);
    ++at;
    put(low >> 48, 4);
    ++at;
    put(low, 12);
    return text;
}

void SoundManager::OnEnable() {
    App::AppState* app = GlobalModel::AppState();
    // Without an app state nothing is subscribed, and the mixer volumes are left as they are.
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](App::AppState* state) { ApplyVolumes(state->IsBgmActive(), state->IsSfxActive()); })
        .AddTo(this);
}

}  // namespace App
