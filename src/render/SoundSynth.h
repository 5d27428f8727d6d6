#pragma once
// The game's sounds are made in code when the audio device opens: each clip key of the sound table
// gets a short tone, chime or noise burst (effects) or a gentle looping tune (music, one melody per
// world and page). Mono 16-bit samples; the same key always gives the same clip.

#include <cstdint>
#include <string>
#include <vector>

namespace Render {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // --- Clips ---
    // The samples of a clip key; a key the game does not know gets a soft neutral blip, never silence.
    static std::vector<int16_t> Synthesize(const std::string& clipKey, int sampleRate = kSampleRate);
    // Whether the key is one of the looping music tracks ("bgm_...").
    static bool IsMusic(const std::string& clipKey);

    // --- Volume ---
    // Linear gain of a mixer volume in decibels: 0 dB is 1, -80 dB and below is silent (0).
    static float DecibelsToGain(float decibels);
};

}  // namespace Render
