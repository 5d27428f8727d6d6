/*
 * Produces repeatable random numbers: Seed spreads one 64-bit value over the four state words,
 * NextU64 steps that state, and Range and Value shape its output. Each draw advances the state, so
 * adding or removing a call changes the later results for the same seed.
 */
#include "engine/Random.h"

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Valid for k from 1 to 63; with 0 or 64 one of the shifts would be as wide as the type, which is
// undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances the local copy of seed on each call, so the four words differ and cannot
    // all be zero, a state the generator would never leave.
    for (auto& word : s) word = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because a range such as INT32_MIN to INT32_MAX overflows 32
    // bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For a span of 10, UINT64_MAX % 10 is 5, so the top six values are drawn again and each
    // remainder is equally likely. An empty range returned earlier without using a draw.
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r % span));
}

// The top 53 bits fit a double exactly, and dividing by 2^53 keeps the largest result just below
// 1.
double Random::Value() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace Engine
