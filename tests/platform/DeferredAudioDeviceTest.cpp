/*
 * Checks an audio device that accepts sources, volumes and playback before a real device exists
 * and hands that state over when Open is called. The first test gives its commands early, opens,
 * and then reads both the wrapper and the silent device behind it. The second supplies an opener
 * that returns null and keeps using the wrapper afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/DeferredAudioDevice.h"
#include "platform/SilentAudioDevice.h"

namespace {

using Platform::AudioSourceSettings;
using Platform::DeferredAudioDevice;
using Platform::SilentAudioDevice;

// The opener captures this, so an Opening must stay where it was built: a copy's device would
// still count and open through the first object.
struct Opening {
    std::shared_ptr<SilentAudioDevice> real = std::make_shared<SilentAudioDevice>();
    int opens = 0;
    DeferredAudioDevice device{[this] {
        ++opens;
        return real;
    }};
};

TEST(DeferredAudioDeviceTest, WhatTheGameDidBeforeOpeningReachesTheRealDevice) {
    Opening o;
    const auto music = o.device.CreateSource();
    const auto click = o.device.CreateSource();
    const auto stopped = o.device.CreateSource();
    EXPECT_TRUE(o.device.LoadClip("BGM"));
    o.device.SetGroupVolume("Master", -12);
    o.device.Play(music, AudioSourceSettings{.clip = "BGM", .loop = true});
    o.device.Play(click, AudioSourceSettings{.clip = "CLICK"});
    o.device.Play(stopped, AudioSourceSettings{.clip = "BGM2", .loop = true});
    o.device.Stop(stopped);
    EXPECT_EQ(o.opens, 0) << "nothing is opened before the first frame asks";
    EXPECT_TRUE(o.device.IsPlaying(music));
    EXPECT_FALSE(o.device.IsPlaying(click)) << "a one-shot before the device opens is not heard";

    o.device.Open();
    o.device.Open();
    EXPECT_EQ(o.opens, 1);
    // All three sources are handed over, including the two that are not playing, so handles given
    // out earlier stay usable.
    EXPECT_EQ(o.real->SourceCount(), 3);
    EXPECT_EQ(o.real->GroupVolume("Master"), -12);
    EXPECT_TRUE(o.device.IsPlaying(music)) << "the music started before opening plays on the real device";
    EXPECT_FALSE(o.device.IsPlaying(click));
    EXPECT_FALSE(o.device.IsPlaying(stopped)) << "music stopped before opening stays stopped";

    // After opening, everything goes straight through.
    o.device.Play(click, AudioSourceSettings{.clip = "CLICK", .loop = true});
    EXPECT_TRUE(o.device.IsPlaying(click));
    o.device.SetGroupVolume("Master", -3);
    EXPECT_EQ(o.real->GroupVolume("Master"), -3);
    o.device.DestroySource(music);
    EXPECT_EQ(o.real->SourceCount(), 2);
    EXPECT_FALSE(o.device.IsPlaying(music));
}

TEST(DeferredAudioDeviceTest, ADeviceThatCannotOpenStaysSilent) {
    DeferredAudioDevice device([] { return std::shared_ptr<Platform::AudioDevice>(); });
    const auto source = device.CreateSource();
    device.Play(source, AudioSourceSettings{.clip = "BGM", .loop = true});
    device.Open();
    // The same looping clip counts as playing until Open is called; once opening has failed, the
    // answer turns to false.
    EXPECT_FALSE(device.IsPlaying(source));
    EXPECT_FALSE(device.LoadClip("BGM"));
    // Nothing is asserted here: these calls pass by returning normally without a real device.
    device.Play(source, AudioSourceSettings{.clip = "BGM", .loop = true});
    device.DestroySource(source);
}

}  // namespace
