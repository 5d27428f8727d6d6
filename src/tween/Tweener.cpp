#include "tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/DisplaySettings.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace Tween {
namespace {
double Now(bool unscaled) {
    const auto& t = Engine::Scene::Current().time();
    return unscaled ? t.unscaledTime : t.time;
}
// The player's reduced motion: every tween lands at once and shakes stay still.
bool Still() { return Engine::DisplaySettings::ReducedMotion(Engine::Scene::Current()); }
}  // namespace

Engine::Routine Tweener::To(double duration, Ease ease, std::function<void(float)> apply, bool unscaled) {
    if (Still()) duration = 0;
    const double start = Now(unscaled);
    apply(Evaluate(ease, 0));
    // The frames in between only redraw: a headless time jump may go straight to the end (a little
    // before it, so rounding never carries the jump past it).
    const double end = start + duration - 1e-9;
    while (duration > 0) {
        co_await Engine::WaitRedrawFrame{end, unscaled};
        const double k = (Now(unscaled) - start) / duration;
        if (k >= 1) break;
        apply(Evaluate(ease, static_cast<float>(k)));
    }
    apply(1);
}

Engine::Routine Tweener::Value(float from, float to, double duration, Ease ease, std::function<void(float)> apply,
                               bool unscaled) {
    // Captured by value, because the routine outlives this call and its parameters.
    return To(duration, ease, [=](float k) { apply(Lerp(from, to, k)); }, unscaled);
}

Engine::Routine Tweener::Shake(double duration, float strength, int vibrato, std::function<void(Engine::Vec2)> apply,
                               uint64_t seed) {
    if (Still()) duration = 0;
    Engine::Random random(seed);
    const double start = Now(false);
    const double period = 1.0 / std::max(1, vibrato);
    // The direction turns at fixed moments after the start, each with the next draw: the offset of a
    // moment depends on the time alone, so the frames in between only redraw.
    int64_t turns = 0;
    Engine::Vec2 offset;
    const double end = start + duration - 1e-9;
    while (duration > 0) {
        const double elapsed = Now(false) - start;
        const double k = elapsed / duration;
        if (k >= 1) break;
        const int64_t turn = static_cast<int64_t>(elapsed / period);
        for (; turns <= turn; ++turns) {
            const double angle = random.Value() * 6.283185307179586;
            const float reach = strength * static_cast<float>(1 - static_cast<double>(turns) * period / duration);
            offset = {reach * static_cast<float>(std::cos(angle)), reach * static_cast<float>(std::sin(angle))};
        }
        apply(offset);
        co_await Engine::WaitRedrawFrame{end, false};
    }
    apply({0, 0});
}

}  // namespace Tween
