/*
 * Checks how the sound manager turns a key into playback: choosing a table entry, renting a pooled
 * source, routing it to a mixer group and taking the source back when the sound ends or is
 * stopped. A recording device notes each request, and a small JSON table supplies the entries. The
 * fixture registers both before the first call of Manager(), because the manager loads its clips
 * as it wakes. Frames pass only when a test steps the loop, and that is when the end of an effect
 * is noticed. The last test builds its own scenes to show that sound variants leave seeded dice
 * rolls alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppState.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AudioDevice.h"
#include "services/SoundInfoDatabase.h"
#include "services/SoundManager.h"

namespace {

using App::SoundManager;
using App::SoundType;
using Engine::FrameLoop;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Scene;

// Remembers everything the game asked of the sound output. One-shots play until the test ends them.
class RecordingAudioDevice : public Platform::AudioDevice {
public:
    // The settings of the latest Play, and how often the source was started. The count reveals a
    // restart, which the playing flag alone would hide.
    struct Source {
        Platform::AudioSourceSettings settings;
        bool playing = false;
        int plays = 0;
    };
    // Ordered by id, and ids only rise, so walking the map visits sources in the order they were
    // created.
    std::map<Platform::AudioSourceId, Source> sources;
    std::map<std::string, float> groupVolumes;
    std::vector<std::string> loadedClips;
    // Clips named here fail to load, though the attempt is still recorded.
    std::set<std::string> missingClips;
    // Both the number of sources ever made and the last id handed out. The first id is 1, and
    // destroying a source does not lower it.
    int created = 0;

    bool LoadClip(const std::string& clipKey) override {
        loadedClips.push_back(clipKey);
        return !missingClips.count(clipKey);
    }
    Platform::AudioSourceId CreateSource() override {
        ++created;
        sources[created] = Source{};
        return created;
    }
    void DestroySource(Platform::AudioSourceId source) override { sources.erase(source); }
    void Play(Platform::AudioSourceId source, const Platform::AudioSourceSettings& settings) override {
        // at() throws for an id that was not created or is already destroyed, so playing on such a
        // source fails the test instead of quietly making a new entry.
        auto& s = sources.at(source);
        s.settings = settings;
        s.playing = true;
        ++s.plays;
    }
    void Stop(Platform::AudioSourceId source) override { sources.at(source).playing = false; }
    bool IsPlaying(Platform::AudioSourceId source) const override { return sources.at(source).playing; }
    void SetGroupVolume(const std::string& mixerGroup, float decibels) override { groupVolumes[mixerGroup] = decibels; }

    // The clips playing now, in source order.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> clips;
        for (const auto& [id, s] : sources)
            if (s.playing) clips.push_back(s.settings.clip);
        return clips;
    }
    // A one-shot reaching its end.
    void Finish(const std::string& clip) {
        // Ends each playing source with this clip on the device only. The manager is not told and
        // has to find out when the loop steps.
        for (auto& [id, s] : sources)
            if (s.playing && s.settings.clip == clip) s.playing = false;
    }
};

// Holds the special cases the tests need: two entries sharing SFX_DICE_ROLL, entries without a
// volume, and a MASTER entry whose type has no mixer group.
const char* kTable = R"({
  "masterMixer": {"name": "MasterMixer", "exposedParameters": {"BgmVolume": "Music", "SfxVolume": "Effects"}},
  "mixerGroupList": [{"type": "BGM", "mixerGroup": "Music"}, {"type": "SFX", "mixerGroup": "Effects"}],
  "soundTable": [
    {"key": "BGM_MAIN", "source": "bgm_main", "type": "BGM", "isLoop": true, "volume": 0.4},
    {"key": "BGM_WORLD_PLAY_0", "source": "bgm_play_0", "type": "BGM", "isLoop": true, "volume": 0.4},
    {"key": "SFX_COMMON_BUTTON", "source": "sfx_button", "type": "SFX", "volume": 0.7},
    {"key": "SFX_GACHA_RESULT_1", "source": "sfx_gacha_1", "type": "SFX"},
    {"key": "SFX_DICE_ROLL", "source": "sfx_roll_a", "type": "SFX"},
    {"key": "SFX_DICE_ROLL", "source": "sfx_roll_b", "type": "SFX"},
    {"key": "MASTER_CHIME", "source": "chime", "type": "MASTER"}
  ]
})";

class SoundManagerTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so device is valid here although it
    // is declared last.
    SoundManagerTest() {
        scene.random().Seed(7);
        scene.services().Set<Platform::AudioDevice>(device);
        scene.resources().Add(App::SoundInfoDatabase::FromJson(nlohmann::json::parse(kTable)));
    }

    SoundManager& Manager() { return *SoundManager::Instance(); }
    // A multiset, because one key can be playing several times at once under different ids.
    std::multiset<std::string> KeysInUse() {
        std::multiset<std::string> keys;
        for (const auto& [id, view] : Manager().dict) keys.insert(view->key);
        return keys;
    }

    Scene scene;
    FrameLoop loop{scene};
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
};

TEST_F(SoundManagerTest, AKeyPlaysItsEntryOnAPooledSourceThroughItsGroup) {
    Manager().PlaySound("SFX_COMMON_BUTTON");
    // dict holds one entry for each playback in use, filed under the playback's id and not its
    // key.
    ASSERT_EQ(Manager().dict.size(), 1u);
    const auto& [id, view] = *Manager().dict.begin();
    EXPECT_EQ(view->id, id);
    EXPECT_EQ(view->key, "SFX_COMMON_BUTTON");
    EXPECT_EQ(view->type, SoundType::SFX);
    EXPECT_EQ(id.size(), 36u);
    ASSERT_EQ(device->PlayingClips(), std::vector<std::string>{"sfx_button"});
    const auto& settings = view->settings();
    EXPECT_FLOAT_EQ(settings.volume, 0.7f);
    EXPECT_FALSE(settings.loop);
    EXPECT_EQ(settings.mixerGroup, "Effects");
}

TEST_F(SoundManagerTest, EveryClipOfTheTableIsLoadedWhenTheManagerWakes) {
    // Has to be set before the first call of Manager(), which is when the clips are loaded.
    device->missingClips = {"chime"};
    LogCapture log;
    Manager();
    EXPECT_EQ(std::set<std::string>(device->loadedClips.begin(), device->loadedClips.end()),
              (std::set<std::string>{"bgm_main", "bgm_play_0", "sfx_button", "sfx_gacha_1", "sfx_roll_a", "sfx_roll_b",
                                     "chime"}));
    // The set above shows that no clip is left out but would hide repeats; the size shows that
    // none was loaded twice.
    EXPECT_EQ(device->loadedClips.size(), 7u) << "each clip once";
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "[SoundManager] The clip chime could not be loaded"));
}

TEST_F(SoundManagerTest, AnEffectGoesBackToThePoolInTheFrameAfterItEnds) {
    Manager().PlaySound("SFX_COMMON_BUTTON");
    loop.Step();
    EXPECT_EQ(Manager().dict.size(), 1u) << "still playing";
    // Only the device changes here; the entry leaves dict in the step that follows.
    device->Finish("sfx_button");
    loop.Step();
    EXPECT_TRUE(Manager().dict.empty());

    // The freed source plays the next sound; no source is made for it.
    loop.StepFrames(10);
    // Taken after ten more frames, well past the five the pool needs to prepare its ten sources,
    // so any later growth could only come from playing.
    const int pooled = Manager().soundPool->Count();
    const int made = device->created;
    for (int i = 0; i < 5; ++i) {
        // Each effect ends and is collected before the next one starts, so a single source serves
        // all five.
        Manager().PlaySound("SFX_COMMON_BUTTON");
        device->Finish("sfx_button");
        loop.Step();
    }
    EXPECT_EQ(Manager().soundPool->Count(), pooled);
    EXPECT_EQ(device->created, made);
    EXPECT_TRUE(Manager().dict.empty());
}

TEST_F(SoundManagerTest, TenSourcesArePreparedAheadTwoPerFrame) {
    Manager();
    std::vector<int> counts;
    for (int frame = 0; frame < 7; ++frame) {
        loop.Step();
        counts.push_back(Manager().soundPool->Count());
    }
    // Preparation starts with the first step, adds two sources a frame, reaches ten in the fifth
    // and then stops.
    EXPECT_EQ(counts, (std::vector<int>{2, 4, 6, 8, 10, 10, 10}));
    // Prepared sources stay free until a sound rents them.
    EXPECT_EQ(Manager().soundPool->FreeCount(), 10);
}

TEST_F(SoundManagerTest, MorePlayingSoundsThanPreparedSourcesAllPlay) {
    loop.StepFrames(6);
    // Six frames have filled the pool with ten sources. The first ten sounds use those, and the
    // other four make the pool grow to exactly 14.
    for (int i = 0; i < 14; ++i) Manager().PlaySound("SFX_GACHA_RESULT_1");
    EXPECT_EQ(Manager().dict.size(), 14u);
    EXPECT_EQ(device->PlayingClips().size(), 14u);
    EXPECT_EQ(Manager().soundPool->Count(), 14);
}

// Keys played in order, with the keys and clips expected to be in use afterwards. The same track
// played twice must appear once.
struct MusicCase {
    const char* name;
    std::vector<std::string> played;
    std::multiset<std::string> expectedInUse;
    std::vector<std::string> expectedClips;
};

TEST_F(SoundManagerTest, OnlyOneMusicTrackPlaysAtATime) {
    const MusicCase cases[] = {
        {"the same track twice", {"BGM_MAIN", "BGM_MAIN"}, {"BGM_MAIN"}, {"bgm_main"}},
        {"another track replaces it", {"BGM_MAIN", "BGM_WORLD_PLAY_0"}, {"BGM_WORLD_PLAY_0"}, {"bgm_play_0"}},
        {"and back", {"BGM_MAIN", "BGM_WORLD_PLAY_0", "BGM_MAIN"}, {"BGM_MAIN"}, {"bgm_main"}},
        {"effects leave the music alone",
         {"BGM_MAIN", "SFX_COMMON_BUTTON"},
         {"BGM_MAIN", "SFX_COMMON_BUTTON"},
         {"bgm_main", "sfx_button"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager, so what the previous case left playing is stopped first.
        // Stopping a key that is not playing changes nothing.
        Manager().StopSound("SFX_COMMON_BUTTON");
        Manager().StopBGM();
        for (const auto& key : c.played) Manager().PlaySound(key);
        loop.Step();
        EXPECT_EQ(KeysInUse(), c.expectedInUse);
        auto clips = device->PlayingClips();
        // Compared without regard to order, because it does not matter which pooled source carries
        // which clip.
        EXPECT_EQ(std::multiset<std::string>(clips.begin(), clips.end()),
                  std::multiset<std::string>(c.expectedClips.begin(), c.expectedClips.end()));
    }
}

TEST_F(SoundManagerTest, AskingForThePlayingTrackDoesNotRestartIt) {
    Manager().PlaySound("BGM_MAIN");
    Manager().PlaySound("BGM_MAIN");
    int plays = 0;
    // Summed over all sources, so a restart is caught whether it happens on the same source or on
    // another one.
    for (const auto& [id, s] : device->sources) plays += s.plays;
    EXPECT_EQ(plays, 1);
}

TEST_F(SoundManagerTest, StoppingByKeyStopsEveryInstanceAndByIdOnlyThatOne) {
    Manager().PlaySound("SFX_GACHA_RESULT_1");
    Manager().PlaySound("SFX_GACHA_RESULT_1");
    Manager().PlaySound("BGM_MAIN");
    Manager().StopSound("SFX_GACHA_RESULT_1");
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"BGM_MAIN"});
    EXPECT_EQ(device->PlayingClips(), std::vector<std::string>{"bgm_main"});

    Manager().PlaySound("SFX_GACHA_RESULT_1");
    Manager().PlaySound("SFX_GACHA_RESULT_1");
    // A copy of the id, since stopping the sound removes the dict entry that holds the original.
    // Either instance will do; the loop keeps the last one it meets.
    std::string one;
    for (const auto& [id, view] : Manager().dict)
        if (view->key == "SFX_GACHA_RESULT_1") one = id;
    // StopSound takes a key or an id. Given an id, it leaves the other instance of the same key
    // playing.
    Manager().StopSound(one);
    EXPECT_EQ(KeysInUse(), (std::multiset<std::string>{"BGM_MAIN", "SFX_GACHA_RESULT_1"}));
    EXPECT_EQ(Manager().dict.count(one), 0u);

    Manager().StopBGM();
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"SFX_GACHA_RESULT_1"});
    Manager().StopSound("NOT_PLAYING");
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"SFX_GACHA_RESULT_1"});
}

TEST_F(SoundManagerTest, AStoppedSoundDoesNotReleaseTheSourceAgainWhenItIsReused) {
    loop.StepFrames(6);
    Manager().PlaySound("SFX_GACHA_RESULT_1");
    Manager().StopSound("SFX_GACHA_RESULT_1");
    // The freed source is the next one rented; the earlier playback must not end the new one.
    Manager().PlaySound("SFX_COMMON_BUTTON");
    // The end of an effect is noticed while the loop steps, so these frames give anything left
    // over from the stopped sound its chance to interfere.
    loop.StepFrames(2);
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"SFX_COMMON_BUTTON"});
    EXPECT_EQ(device->PlayingClips(), std::vector<std::string>{"sfx_button"});
}

TEST_F(SoundManagerTest, AnUnknownKeyPlaysNothingAndIsLoggedOnce) {
    LogCapture log;
    Manager().PlaySound("BGM_WORLD_PLAY_7");
    Manager().PlaySound("BGM_WORLD_PLAY_7");
    Manager().PlaySound("");
    loop.Step();
    EXPECT_TRUE(Manager().dict.empty());
    EXPECT_TRUE(device->PlayingClips().empty());
    // Three requests but two warnings: the second request for the same key adds none, while a
    // different key gets its own.
    EXPECT_EQ(log.Texts(LogLevel::WARNING),
              (std::vector<std::string>{"[SoundManager] No sound of key BGM_WORLD_PLAY_7 in the sound table",
                                        "[SoundManager] No sound of key  in the sound table"}));
}

TEST_F(SoundManagerTest, AKindWithoutAMixerGroupPlaysOnTheDefaultOutput) {
    Manager().PlaySound("MASTER_CHIME");
    ASSERT_EQ(Manager().dict.size(), 1u);
    // The table's mixerGroupList has rows for BGM and SFX only, so a MASTER sound gets an empty
    // group name and still plays.
    EXPECT_EQ(Manager().dict.begin()->second->settings().mixerGroup, "");
    EXPECT_EQ(device->PlayingClips(), std::vector<std::string>{"chime"});
}

TEST_F(SoundManagerTest, EntriesSharingAKeyAreChosenAtRandom) {
    std::set<std::string> heard;
    // At even odds, the chance of hearing just one of two variants in forty tries is 2 in 2^40.
    // Stopping after each try keeps one clip playing at a time.
    for (int i = 0; i < 40; ++i) {
        Manager().PlaySound("SFX_DICE_ROLL");
        for (const auto& clip : device->PlayingClips()) heard.insert(clip);
        Manager().StopSound("SFX_DICE_ROLL");
    }
    EXPECT_EQ(heard, (std::set<std::string>{"sfx_roll_a", "sfx_roll_b"}));
}

TEST_F(SoundManagerTest, WithoutADeviceTheSilentOneIsUsed) {
    // Taken away before the first call of Manager(), so the manager finds no device when it wakes
    // and has to supply one.
    scene.services().Remove<Platform::AudioDevice>();
    Manager().PlaySound("BGM_MAIN");
    Manager().PlaySound("SFX_COMMON_BUTTON");
    ASSERT_NE(scene.services().Get<Platform::AudioDevice>(), nullptr);
    // A silent one-shot is over as it starts: its source is back in the pool at once, with no playback
    // to follow into the next frame.
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"BGM_MAIN"}) << "a silent one-shot is over at once";
    EXPECT_EQ(Manager().soundPool->FreeCount(), Manager().soundPool->Count() - 1) << "only the music holds a source";
    loop.Step();
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"BGM_MAIN"});
    // The freed source takes the next effect: no source is made for each effect.
    const int pooled = Manager().soundPool->Count();
    // All five are played without a step in between: each is over at once, so its source is free
    // again for the next.
    for (int i = 0; i < 5; ++i) Manager().PlaySound("SFX_COMMON_BUTTON");
    EXPECT_EQ(Manager().soundPool->Count(), pooled);
    EXPECT_EQ(KeysInUse(), std::multiset<std::string>{"BGM_MAIN"});
}

TEST_F(SoundManagerTest, TheMixerVolumesFollowTheSettingsWhileTheManagerIsActive) {
    // Stored before the AppState is created, so that the first step below can expect the effects
    // to be muted from the start.
    scene.preferences().SetInt("SFX_ACTIVE", 0);
    auto& app = scene.CreateObject("AppState").AddComponent<App::AppState>();
    Manager().PlaySound("BGM_MAIN");
    // The steps build on one another. Music is switched off while the manager is disabled, so its
    // volume stays at 0; enabling the manager then brings it to -80 with no further change of the
    // setting.
    const struct {
        const char* name;
        std::function<void()> change;
        float music;
        float effects;
    } steps[] = {
        {"the stored settings at once", [] {}, 0, -80},
        {"music off", [&] { app.SetIsBgmActive(false); }, -80, -80},
        {"both on", [&] { app.SetIsBgmActive(true), app.SetIsSfxActive(true); }, 0, 0},
        {"ignored while disabled", [&] { Manager().SetEnabled(false), app.SetIsBgmActive(false); }, 0, 0},
        {"followed again once enabled", [&] { Manager().SetEnabled(true); }, -80, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        loop.Step();
        // at() throws for a group whose volume was not set, so the first step also proves that
        // both volumes are applied without any change being made.
        EXPECT_EQ(device->groupVolumes.at("Music"), step.music);
        EXPECT_EQ(device->groupVolumes.at("Effects"), step.effects);
        EXPECT_EQ(device->PlayingClips(), std::vector<std::string>{"bgm_main"}) << "muting does not stop the track";
    }
}

TEST_F(SoundManagerTest, PooledSourcesAreMadeFromTheSourceTemplate) {
    // Counts the calls of the template and gives each source a name of its own.
    int made = 0;
    scene.templates().Register("sound/source", [&made](Engine::GameObject& parent) -> Engine::GameObject& {
        auto& object = parent.CreateChild("TemplateSource" + std::to_string(made++));
        object.AddComponent<App::SoundSourceView>();
        return object;
    });
    auto& holder = scene.CreateObject("Sound");
    // The holder stays inactive while the component is added, so the template name is in place
    // before the manager wakes. Otherwise it could start preparing sources without the template.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<SoundManager>();
    manager.soundVeiwTamplate = "sound/source";
    holder.SetActive(true);
    ASSERT_EQ(SoundManager::Instance(), &manager);

    loop.StepFrames(6);
    EXPECT_EQ(made, 10);
    manager.PlaySound("SFX_COMMON_BUTTON");
    // Pooled sources are created as children of the manager's own object.
    EXPECT_EQ(manager.dict.begin()->second->gameObject().parent(), &holder);
    // Still ten, so the sound took a prepared source and did not make another.
    EXPECT_EQ(made, 10);
}


// Rolls interleaved with the roll sound, as the dice table plays it, on a table with the given number of
// variants of that sound.
std::vector<int32_t> SeededRollsWithRollSoundVariants(int variants) {
    // A new scene for each call, seeded alike, so the number of variants is the only thing that
    // differs between calls.
    Scene scene;
    FrameLoop loop{scene};
    scene.random().Seed(7);
    auto table = nlohmann::json::parse(kTable);
    auto& entries = table["soundTable"];
    // erase already returns the next entry, so the iterator moves on only when nothing was
    // removed. The two roll entries are neighbours, and advancing after an erase would miss the
    // second.
    for (auto it = entries.begin(); it != entries.end();)
        it = (*it)["key"] == "SFX_DICE_ROLL" ? entries.erase(it) : it + 1;
    // With zero variants nothing is added back, and the roll sound becomes an unknown key.
    for (int i = 0; i < variants; ++i)
        entries.push_back({{"key", "SFX_DICE_ROLL"}, {"source", "sfx_roll_" + std::to_string(i)}, {"type", "SFX"}});
    scene.services().Set<Platform::AudioDevice>(std::make_shared<RecordingAudioDevice>());
    scene.resources().Add(App::SoundInfoDatabase::FromJson(table));
    std::vector<int32_t> dice;
    for (int roll = 0; roll < 12; ++roll) {
        // The sound is played before each roll: if choosing a variant drew from the scene's random
        // numbers, the rolls after it would shift.
        SoundManager::Instance()->PlaySound("SFX_DICE_ROLL");
        dice.push_back(scene.random().Range(1, 7));
    }
    return dice;
}

TEST(SoundVariantTest, ASeedGivesTheSameDiceHoweverManyVariantsASoundHas) {
    const auto oneVariant = SeededRollsWithRollSoundVariants(1);
    // Zero covers a key with no entry at all; the larger counts cover a real choice between
    // entries. One variant is the reference.
    for (int variants : {0, 2, 3, 5}) {
        SCOPED_TRACE(variants);
        EXPECT_EQ(SeededRollsWithRollSoundVariants(variants), oneVariant);
    }
}

}  // namespace
