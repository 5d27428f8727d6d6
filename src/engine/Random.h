#pragma once
// The one uniform random source of the game. Seedable for replays and tests; the same seed gives the
// same draws on every platform (the generator and the range reduction are our own).

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(uint64_t seed);
    // A uniform integer from minInclusive to maxExclusive - 1; minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A uniform float in [0, 1).
    double Value();
    uint64_t NextU64();

private:
    uint64_t s[4];
};

}  // namespace Engine
