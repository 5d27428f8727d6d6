/*
 * Checks the synthesized sounds and the mixer device that plays them. The synthesizer is tested on
 * its samples alone: loudness, length, repeatability and the turning of decibels into gains, with
 * clip names taken from the game's own sound table. The device is tested with SDL's dummy and disk
 * audio drivers, chosen through environment variables that must be set before it opens and are put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/UserDataDir.h"
#include "platform/SilentAudioDevice.h"
#include "render/MixerAudioDevice.h"
#include "render/SoundSynth.h"

namespace {

using Render::SoundSynth;

// Several entries may share a source, and the set keeps each name once. A missing file or key
// throws and fails the calling test.
std::set<std::string> TableClips() {
    std::ifstream file(Engine::ContentDir::Resolve() / "sound_table.json");
    const auto table = nlohmann::json::parse(file);
    std::set<std::string> clips;
    for (const auto& entry : table.at("soundTable")) clips.insert(entry.at("source").get<std::string>());
    return clips;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widening to int matters for -32768, whose absolute value does not fit in 16 bits. An empty
    // clip has a peak of 0.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundSynthTest, EveryClipOfTheSoundTableIsAudibleAndFitsItsKind) {
    const auto clips = TableClips();
    ASSERT_FALSE(clips.empty());
    // Keyed by the samples themselves, so two clips with identical sound collide and the earlier
    // name can be reported.
    std::map<std::vector<int16_t>, std::string> seen;
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        const auto samples = SoundSynth::Synthesize(clip);
        const double seconds = static_cast<double>(samples.size()) / SoundSynth::kSampleRate;
        EXPECT_GT(Peak(samples), 32767 / 4) << "loud enough to hear";
        EXPECT_LT(Peak(samples), 32767) << "never clipped";
        // Music and effects have opposite length rules: tunes last over 4 seconds, effects less
        // than 1.6.
        if (SoundSynth::IsMusic(clip)) {
            EXPECT_GT(seconds, 4.0) << "a tune, not a jingle";
            // The loop joins without a click: it starts and ends near silence.
            EXPECT_LT(std::abs(samples.front()), 2000);
            EXPECT_LT(std::abs(samples.back()), 2000);
        } else {
            EXPECT_LT(seconds, 1.6) << "effects stay short";
        }
        // A failed emplace leaves the old entry in place, so other points to the clip that came
        // first.
        const auto [other, fresh] = seen.emplace(samples, clip);
        EXPECT_TRUE(fresh) << "sounds the same as " << other->second;
    }
}

TEST(SoundSynthTest, AClipIsTheSameEachTimeAndFollowsTheSampleRate) {
    EXPECT_EQ(SoundSynth::Synthesize("bgm_world_play_1"), SoundSynth::Synthesize("bgm_world_play_1"));
    const auto low = SoundSynth::Synthesize("sfx_victory_popup", 11025);
    const auto high = SoundSynth::Synthesize("sfx_victory_popup", 44100);
    // 44100 / 11025 is 4, so the same clip needs four times as many samples; the tolerance allows
    // for rounding to whole samples.
    EXPECT_NEAR(static_cast<double>(high.size()) / low.size(), 4.0, 0.01);
}

TEST(SoundSynthTest, AnUnknownKeyStillGivesAShortSound) {
    const auto samples = SoundSynth::Synthesize("sfx_not_in_any_table");
    EXPECT_FALSE(samples.empty());
    EXPECT_GT(Peak(samples), 1000);
}

TEST(SoundSynthTest, MixerDecibelsBecomeGains) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10 to the power of decibels / 20, so -20 gives 0.1 and -40 gives 0.01. From -80
    // down silence is expected, and NaN must give 0 rather than spread into the mix.
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-120, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(SoundSynth::DecibelsToGain(c.decibels), c.gain, 1e-4f);
    }
}

TEST(MixerAudioDeviceTest, WithoutASoundCardTheGamePlaysSilently) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto device = Render::MixerAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Platform::SilentAudioDevice>(device), nullptr);
    // Puts the variable back as it was, or removes it if there was none, so later tests do not
    // inherit the dummy driver.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// SDL's disk driver writes the output to a file: the mixer really plays, with nobody to hear it.
class MixerOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        try {
            device = std::make_unique<Render::MixerAudioDevice>();
        } catch (const std::exception& e) {
            // A build of SDL without the disk driver skips these tests instead of failing.
            // TearDown still runs then, with a null device.
            GTEST_SKIP() << "no disk audio driver: " << e.what();
        }
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::unique_ptr<Render::MixerAudioDevice> device;
};

TEST_F(MixerOnDiskTest, SourcesPlayTheirClipsUntilStoppedOrOver) {
    for (const std::string& clip : TableClips()) EXPECT_TRUE(device->LoadClip(clip)) << clip;

    const auto music = device->CreateSource();
    const auto effect = device->CreateSource();
    device->Play(music, {"bgm_world_play_0", 0.4f, true, "BGM"});
    device->Play(effect, {"sfx_common_button", 0.6f, false, "SFX"});
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(effect));
    device->Stop(music);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(effect)) << "each source on a channel of its own";

    // Destroying a source that is still playing must also end its sound.
    device->DestroySource(effect);
    EXPECT_FALSE(device->IsPlaying(effect));
    EXPECT_FALSE(device->IsPlaying(12345)) << "an unknown source plays nothing";
}

TEST_F(MixerOnDiskTest, MoreSourcesThanChannelsStillEachGetOne) {
    std::vector<Platform::AudioSourceId> sources;
    // SDL_mixer starts with 8 channels, so 40 sources need more than its default.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(device->CreateSource());
        device->Play(sources.back(), {"bgm_main", 0.5f, true, "BGM"});
    }
    // Checked only after all have started, so a later source that took over an earlier one's
    // channel would show up.
    for (auto source : sources) EXPECT_TRUE(device->IsPlaying(source));
}

TEST_F(MixerOnDiskTest, GroupVolumesFollowTheMixerDecibels) {
    device->SetGroupVolume("BGM", -80);
    device->SetGroupVolume("SFX", -6.0206f);
    EXPECT_FLOAT_EQ(device->GroupGain("BGM"), 0);
    EXPECT_NEAR(device->GroupGain("SFX"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(device->GroupGain(Render::MixerAudioDevice::kMasterGroup), 1) << "untouched";
    // The gain is set anew from the decibels, not multiplied onto the old one; otherwise a group
    // once at 0 could not come back.
    device->SetGroupVolume("BGM", 0);
    EXPECT_FLOAT_EQ(device->GroupGain("BGM"), 1) << "audible again";
}

}  // namespace
