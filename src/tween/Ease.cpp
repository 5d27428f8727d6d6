/*
 * Maps a linear progress onto a chosen curve, and gives each curve's name as text. Evaluate clamps
 * its input first, so the formulas below work on 0..1 alone. Both functions are stateless switches
 * over the same enum, with a fallback after the switch for a value outside it.
 */
#include "tween/Ease.h"

#include <algorithm>

namespace Tween {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return 1 - (1 - t) * (1 - t);
        // Both halves meet at 0.5: 2 * 0.25 from the left and 1 - 2 * 0.25 from the right.
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OUT_CUBIC: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::IN_OUT_CUBIC: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so
        // apply functions must cope with values above 1.
        case Ease::OUT_BACK: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        // Four parabolas that join at 1: the first ends at 7.5625 / 2.75² = 1, and the second
        // starts at 0.25 + 0.75 = 1.
        case Ease::OUT_BOUNCE: {
            constexpr float n1 = 7.5625f;
            constexpr float d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

std::string ToString(Ease ease) {
    switch (ease) {
        case Ease::LINEAR: return "LINEAR";
        case Ease::IN_QUAD: return "IN_QUAD";
        case Ease::OUT_QUAD: return "OUT_QUAD";
        case Ease::IN_OUT_QUAD: return "IN_OUT_QUAD";
        case Ease::OUT_CUBIC: return "OUT_CUBIC";
        case Ease::IN_OUT_CUBIC: return "IN_OUT_CUBIC";
        case Ease::OUT_BACK: return "OUT_BACK";
        case Ease::OUT_BOUNCE: return "OUT_BOUNCE";
    }
    return std::to_string(static_cast<int32_t>(ease));
}

}  // namespace Tween
