/*
 * Turns a clip key into 16-bit samples by mixing synthesized notes. Synthesize sends music keys to
 * Music and compares the others with effect names and prefixes; each branch builds a Clip of fixed
 * length, adds notes with Note or Arpeggio and ends with ToSamples, which sets the final level.
 * Shape supplies the wave sample by sample. Noise is seeded from a note's frequency and melodies
 * from the key, so the same key and rate give the same samples again.
 */
#include "render/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Render {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

enum class Wave { SINE, TRIANGLE, SOFT_SQUARE, NOISE };

// One sine period, looked up instead of computed: the whole table is made in a blink.
const std::array<float, 2048>& SineTable() {
    static const std::array<float, 2048> table = [] {
        std::array<float, 2048> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTwoPi * static_cast<float>(i) / t.size());
        return t;
    }();
    return table;
}

// phase: in turns, never negative.
float Sine(float phase) {
    const auto& t = SineTable();
    // The table size is a power of two, so the mask drops whole turns: phase 1.5 gives index 3072,
    // and 3072 & 2047 is 1024, half a turn. SOFT_SQUARE relies on this, since it passes up to five
    // times the phase.
    return t[static_cast<size_t>(phase * t.size()) & (t.size() - 1)];
}

float Shape(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::SINE: return Sine(phase);
        // Falls from 1 at phase 0 to -1 at phase 0.5 and climbs back; phase 0.25 gives 4 * 0.25 -
        // 1 = 0.
        case Wave::TRIANGLE: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::SOFT_SQUARE:
            // Odd harmonics fading fast: round, not buzzing.
            return 0.8f * (Sine(phase) + Sine(3 * phase) / 3 + Sine(5 * phase) / 8);
        case Wave::NOISE:
            // The unsigned product wraps modulo 2^32. The upper 24 bits are used, because the low
            // bits of such a generator repeat quickly; dividing by 2^23 and taking off 1 maps them
            // to -1 up to just below 1.
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }
    return 0;
}

// Twelve semitones double the frequency: 3 gives 440 * 2^0.25, about 523 Hz, and -12 gives 220 Hz.
float NoteFrequency(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A clip under construction: notes are mixed into floats, then scaled into 16 bits.
class Clip {
public:
    Clip(int sampleRate, float seconds)
        : rate(static_cast<float>(sampleRate)), samples(static_cast<size_t>(std::max(seconds, 0.01f) * sampleRate)) {}

    // A note with a short attack and an exponential fade; the frequency may glide to `endFrequency`.
    void Note(float start, float duration, float frequency, float amplitude, Wave wave = Wave::SINE,
              float endFrequency = 0, float attack = 0.005f, float release = 0.04f) {
        const size_t first = static_cast<size_t>(std::max(start, 0.0f) * rate);
        const size_t count = static_cast<size_t>(duration * rate);
        const float glideTo = endFrequency > 0 ? endFrequency : frequency;
        float phase = 0;
        uint32_t noise = 0x9E3779B9u ^ static_cast<uint32_t>(frequency * 131);
        float filtered = 0;
        // The fade runs as a product per sample: exp(-3 * progress) without an exp per sample.
        const float decayStep = std::exp(-3.0f / static_cast<float>(std::max<size_t>(count, 1)));
        // Over the whole note this falls to exp(-3), about 0.05, so the release ramp only has to
        // remove the last twentieth.
        float decay = 1;
        const float invRate = 1 / rate;
        const float invCount = 1 / static_cast<float>(std::max<size_t>(count, 1));
        const float glide = (glideTo - frequency) * invCount;
        // The extra sample keeps the divisors of both ramps above zero when attack or release is
        // 0.
        const size_t attackSamples = static_cast<size_t>(attack * rate) + 1;
        const size_t releaseSamples = static_cast<size_t>(release * rate) + 1;
        // Samples past the end of the clip are dropped, and the inner min stops the subtraction
        // from wrapping when a note starts after the end. The ramps still go by count, so a note
        // cut off here ends without its release; clips must be long enough for their last note.
        const size_t last = std::min(count, samples.size() - std::min(first, samples.size()));
        for (size_t i = 0; i < last; ++i, decay *= decayStep) {
            // Summing the phase, rather than multiplying time by frequency, keeps the wave
            // continuous while the frequency glides.
            phase += (frequency + glide * static_cast<float>(i)) * invRate;
            // One subtraction is enough while the frequency stays below the sample rate, because a
            // step is then less than a turn.
            if (phase >= 1) phase -= 1;
            float envelope = decay;
            if (i < attackSamples) envelope *= static_cast<float>(i) / static_cast<float>(attackSamples);
            if (count - i < releaseSamples) envelope *= static_cast<float>(count - i) / static_cast<float>(releaseSamples);
            float value = Shape(wave, phase, noise);
            if (wave == Wave::NOISE) {
                // Smoothed noise: a whoosh or a rattle rather than a hiss.
                const float f = frequency + glide * static_cast<float>(i);
                // A one-pole low-pass: filtered moves part of the way to each new value. At 3000
                // Hz and 22050 samples a second that part is 0.136, so a higher frequency makes
                // brighter noise.
                filtered += (value - filtered) * std::clamp(f * invRate, 0.02f, 1.0f);
                value = filtered * 2;
            }
            samples[first + i] += value * envelope * amplitude;
        }
    }

    // Notes in a row, each `step` seconds after the last.
    void Arpeggio(float start, float step, const std::vector<int>& semitones, float amplitude, Wave wave = Wave::SINE,
                  float length = 0) {
        for (size_t i = 0; i < semitones.size(); ++i) {
            // By default a note rings on under its successors: a step of 0.1 s gives 0.22 s, so a
            // second note started at 0.1 s ends at 0.32 s.
            const float duration = length > 0 ? length : step * 2.2f;
            Note(start + step * i, duration, NoteFrequency(semitones[i]), amplitude, wave);
            // A quiet octave above gives the chime its shimmer.
            Note(start + step * i, duration * 0.7f, NoteFrequency(semitones[i] + 12), amplitude * 0.25f);
        }
    }

    // Scales the loudest sample to the given share of the 16-bit range, so 0.5 puts the peak near
    // 16383. Note amplitudes therefore only balance the notes of one clip against each other.
    std::vector<int16_t> ToSamples(float loudness) const {
        // The small floor avoids a division by zero for a silent clip.
        float peak = 0.0001f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        const float k = loudness * 32767 / peak;
        std::vector<int16_t> out(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            out[i] = static_cast<int16_t>(std::clamp(samples[i] * k, -32767.0f, 32767.0f));
        return out;
    }

    float rate;
    std::vector<float> samples;
};

// 32-bit FNV-1a. It seeds the melodies, so a change here changes the tunes.
uint32_t Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// The world of a music key: its last digit ("bgm_world_play_2" -> 2).
int WorldOf(const std::string& key) {
    // An empty key or another last character counts as world 0; of a longer number only the final
    // digit is read, so 12 gives 2.
    return !key.empty() && key.back() >= '0' && key.back() <= '9' ? key.back() - '0' : 0;
}

// A looping tune on a pentatonic scale: a melody chosen by the key, a bass on root and fifth and a soft
// pad. Every note ends before the loop does, so the loop joins without a click.
std::vector<int16_t> Music(const std::string& key, int sampleRate) {
    const bool battle = key.find("battle") != std::string::npos;
    const bool play = key.find("play") != std::string::npos;
    const int world = WorldOf(key);
    // The tempo also sets the length of the loop: 16 beats last about 6.96 s in battle, 8.57 s for
    // play and 10.43 s otherwise.
    const float bpm = battle ? 138.0f : play ? 112.0f : 92.0f;
    const float beat = 60 / bpm;
    const int beats = 16;
    Clip clip(sampleRate, beat * beats);

    // Each world has its own key; battles go minor.
    static const int kRoots[] = {-9, -7, -4, -2, -5};  // C, D, F, G, E below A4
    const int root = kRoots[world % 5] + (key.find("main") != std::string::npos ? 3 : 0);
    static const int kMajor[] = {0, 2, 4, 7, 9, 12, 14, 16};
    static const int kMinor[] = {0, 3, 5, 7, 10, 12, 15, 17};
    const int* scale = battle ? kMinor : kMajor;

    // Draws are taken in a fixed order: the step, the rest and, if the note sounds, its length.
    // Adding or reordering one changes the notes that follow.
    uint32_t rng = Hash(key);
    const auto next = [&rng](uint32_t range) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 16) % range;
    };
    const float stepsPerBeat = battle ? 2 : 1;
    const int melodyNotes = static_cast<int>(beats * stepsPerBeat);
    int degree = 2;
    // The last slot stays empty so that a long note can finish: outside battle the final note may
    // start at beat 14 and last 1.8 beats, ending at 15.8 of 16.
    for (int i = 0; i < melodyNotes - 1; ++i) {
        const float start = i * beat / stepsPerBeat;
        // A gentle walk over the scale, sometimes resting.
        degree = std::clamp(degree + static_cast<int>(next(5)) - 2, 0, 7);
        // The walk has already moved by -2 to 2 degrees, so it goes on through a rest.
        if (next(6) == 0) continue;
        const float length = beat / stepsPerBeat * (next(3) == 0 ? 1.8f : 0.95f);
        clip.Note(start, std::min(length, beat * beats - start - 0.01f), NoteFrequency(root + scale[degree] + 12),
                  0.32f, battle ? Wave::SOFT_SQUARE : Wave::TRIANGLE, 0, 0.01f, 0.06f);
    }
    for (int b = 0; b < beats; ++b) {
        const int bass = root + ((b / 4) % 2 == 1 ? 7 : 0) - 12;
        clip.Note(b * beat, beat * 0.9f, NoteFrequency(bass), 0.4f, Wave::SINE, 0, 0.01f, 0.08f);
        if (battle && b % 2 == 1) clip.Note(b * beat, 0.05f, 3000, 0.12f, Wave::NOISE);
    }
    for (int bar = 0; bar < beats / 4; ++bar) {
        const int chord = bar % 2 == 1 ? 5 : 0;
        for (int offset : {0, battle ? 3 : 4, 7})
            clip.Note(bar * 4 * beat, 4 * beat - 0.02f, NoteFrequency(root + chord + offset), 0.08f, Wave::SINE, 0,
                      0.2f, 0.3f);
    }
    return clip.ToSamples(0.6f);
}

}  // namespace

bool SoundSynth::IsMusic(const std::string& clipKey) { return clipKey.rfind("bgm_", 0) == 0; }

float SoundSynth::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN gives 0 too. Above the limit 20 dB is a factor of ten: -20
    // gives 0.1, and -6 about 0.5.
    if (!(decibels > -80.0f)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

std::vector<int16_t> SoundSynth::Synthesize(const std::string& key, int sampleRate) {
    // The fallback also keeps 1 / rate in Note finite.
    if (sampleRate <= 0) sampleRate = kSampleRate;
    if (IsMusic(key)) return Music(key, sampleRate);

    // Semitones from A4: C5 = 3, E5 = 7, G5 = 10, C6 = 15.
    if (key == "sfx_common_button") {
        Clip c(sampleRate, 0.09f);
        c.Note(0, 0.08f, 880, 0.6f, Wave::SINE, 1100);
        return c.ToSamples(0.5f);
    }
    if (key == "sfx_enter_shop") {
        Clip c(sampleRate, 0.4f);
        c.Arpeggio(0, 0.1f, {7, 14}, 0.5f);
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_buy_complete") {
        Clip c(sampleRate, 0.7f);
        c.Arpeggio(0, 0.08f, {3, 7, 10, 15}, 0.5f);
        return c.ToSamples(0.6f);
    }
    if (key == "sfx_diamond_button") {
        Clip c(sampleRate, 0.45f);
        c.Arpeggio(0, 0.06f, {19, 22, 27}, 0.4f);
        return c.ToSamples(0.5f);
    }
    if (key == "sfx_artifact_equip") {
        Clip c(sampleRate, 0.5f);
        c.Note(0, 0.45f, 523, 0.5f, Wave::SINE);
        // About 2.65 times the tone above it; the uneven ratio sounds like struck metal, and the
        // short noise is the blow.
        c.Note(0, 0.35f, 1385, 0.25f, Wave::SINE);
        c.Note(0, 0.03f, 4000, 0.3f, Wave::NOISE);
        return c.ToSamples(0.6f);
    }
    if (key.rfind("sfx_gacha_result_", 0) == 0) {
        // The last digit is the grade. Grade 2 plays semitones 3, 7, 10, 15 and 19, lasts 1.1 s,
        // peaks at 0.8 and adds a quick high run at 0.5 s.
        const int grade = WorldOf(key);
        Clip c(sampleRate, 0.6f + 0.25f * grade);
        std::vector<int> notes = {3, 7, 10};
        for (int g = 0; g < grade; ++g) notes.push_back(15 + 4 * g);
        c.Arpeggio(0, 0.09f, notes, 0.5f);
        if (grade == 2) c.Arpeggio(0.5f, 0.05f, {22, 27, 31}, 0.3f);
        return c.ToSamples(0.6f + 0.1f * grade);
    }
    if (key == "sfx_get_reward") {
        Clip c(sampleRate, 0.35f);
        c.Arpeggio(0, 0.07f, {7, 15}, 0.5f);
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_get_reward_gold") {
        Clip c(sampleRate, 0.4f);
        c.Arpeggio(0, 0.07f, {14, 19}, 0.45f, Wave::SINE, 0.3f);
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_get_reward_level_up") {
        Clip c(sampleRate, 0.7f);
        c.Arpeggio(0, 0.07f, {3, 7, 10, 15, 19}, 0.45f, Wave::TRIANGLE);
        return c.ToSamples(0.6f);
    }
    if (key == "sfx_get_reward_heart") {
        Clip c(sampleRate, 0.45f);
        c.Arpeggio(0, 0.12f, {0, 7}, 0.5f, Wave::TRIANGLE);
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_get_reward_roll") {
        Clip c(sampleRate, 0.3f);
        c.Note(0, 0.25f, 400, 0.5f, Wave::TRIANGLE, 900);
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_get_reward_attack") {
        Clip c(sampleRate, 0.35f);
        c.Note(0, 0.12f, 2500, 0.6f, Wave::NOISE);
        c.Note(0, 0.3f, 160, 0.7f, Wave::SINE, 70);
        return c.ToSamples(0.6f);
    }
    if (key.rfind("sfx_dice_roll", 0) == 0) {
        // Dice tumbling: a row of small knocks, a little differently spaced for each variant.
        const bool b = key.back() == 'b';
        Clip c(sampleRate, 0.5f);
        const float hits[] = {0.0f, 0.06f, 0.11f, 0.19f, 0.25f, 0.34f, 0.41f};
        for (size_t i = 0; i < std::size(hits); ++i) {
            // Variant b shortens the spacing by a tenth and delays every second knock by 15 ms:
            // the one at 0.06 s lands at 0.069 s.
            const float at = hits[i] * (b ? 0.9f : 1.0f) + (b && i % 2 ? 0.015f : 0.0f);
            c.Note(at, 0.035f, 1800 + 300 * static_cast<float>(i % 3), 0.6f - 0.06f * i, Wave::NOISE);
            c.Note(at, 0.04f, 300 + 40 * static_cast<float>(i % 2), 0.3f - 0.03f * i, Wave::SINE);
        }
        return c.ToSamples(0.55f);
    }
    if (key == "sfx_dice_focus") {
        Clip c(sampleRate, 0.06f);
        c.Note(0, 0.05f, 1320, 0.5f, Wave::SINE);
        return c.ToSamples(0.45f);
    }
    if (key == "sfx_consume_dice") {
        Clip c(sampleRate, 0.15f);
        c.Note(0, 0.14f, 330, 0.6f, Wave::SINE, 220);
        c.Note(0, 0.02f, 2000, 0.2f, Wave::NOISE);
        return c.ToSamples(0.55f);
    }
    if (key.rfind("sfx_item_", 0) == 0) {
        // The prefix has nine characters, so key[9] is the letter after it: a is 0, b is 1, and no
        // letter counts as a. Later letters sound higher; b sweeps from 420 to 1100 Hz.
        const int which = key.size() > 9 ? key[9] - 'a' : 0;
        Clip c(sampleRate, 0.5f);
        c.Note(0, 0.3f, 300 + 120 * which, 0.4f, Wave::TRIANGLE, 900 + 200 * which);
        c.Arpeggio(0.2f, 0.07f, {10 + 2 * which, 15 + 2 * which}, 0.35f);
        return c.ToSamples(0.6f);
    }
    if (key == "sfx_victory_popup") {
        Clip c(sampleRate, 1.3f);
        c.Arpeggio(0, 0.12f, {3, 7, 10}, 0.45f, Wave::TRIANGLE, 0.2f);
        // The held chord enters where a fourth step would, at 3 * 0.12 = 0.36 s, and ends at 1.26
        // s, inside the 1.3 s clip.
        c.Note(0.36f, 0.9f, NoteFrequency(15), 0.5f, Wave::TRIANGLE);
        c.Note(0.36f, 0.9f, NoteFrequency(10), 0.3f, Wave::SINE);
        c.Note(0.36f, 0.9f, NoteFrequency(7), 0.3f, Wave::SINE);
        return c.ToSamples(0.7f);
    }
    if (key == "sfx_defeat_popup") {
        Clip c(sampleRate, 1.2f);
        c.Arpeggio(0, 0.22f, {3, 1, -2}, 0.45f, Wave::TRIANGLE, 0.35f);
        c.Note(0.66f, 0.5f, NoteFrequency(-6), 0.45f, Wave::TRIANGLE, NoteFrequency(-7));
        return c.ToSamples(0.6f);
    }
    if (key == "sfx_reject") {
        Clip c(sampleRate, 0.25f);
        c.Note(0, 0.1f, 240, 0.5f, Wave::SOFT_SQUARE);
        c.Note(0.11f, 0.12f, 190, 0.5f, Wave::SOFT_SQUARE);
        return c.ToSamples(0.45f);
    }
    if (key == "sfx_world_transition") {
        Clip c(sampleRate, 0.4f);
        // For noise the glide opens the low-pass filter instead of raising a pitch; the long
        // attack and release make it swell and fade.
        c.Note(0, 0.38f, 300, 0.8f, Wave::NOISE, 2500, 0.12f, 0.15f);
        return c.ToSamples(0.45f);
    }
    Clip c(sampleRate, 0.1f);
    c.Note(0, 0.09f, 660, 0.4f, Wave::SINE);
    return c.ToSamples(0.35f);
}

}  // namespace Render
