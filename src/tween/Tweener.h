#pragma once
// Value animations run as routines of the component that owns them, so they stop with it:
//   StartRoutine(Tween::Tweener::To(0.4, Tween::Ease::OUT_QUAD, [&](float k) { gauge->fillAmount = k; }));
// The apply function receives the eased progress every frame and exactly 1 at the end. With the player's
// reduced motion a tween lands at its end at once and a shake does not move.

#include <cstdint>
#include <functional>

#include "engine/Geometry.h"
#include "engine/Routine.h"
#include "tween/Ease.h"

namespace Tween {

class Tweener {
public:
    static Engine::Routine To(double duration, Ease ease, std::function<void(float)> apply, bool unscaled = false);
    // A value from `from` to `to`.
    static Engine::Routine Value(float from, float to, double duration, Ease ease, std::function<void(float)> apply,
                                 bool unscaled = false);
    // Random offsets that fade out over the duration and end at (0, 0); `vibrato` changes of direction a
    // second. Deterministic for a given seed.
    static Engine::Routine Shake(double duration, float strength, int vibrato, std::function<void(Engine::Vec2)> apply,
                                 uint64_t seed = 1);

    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};

}  // namespace Tween
