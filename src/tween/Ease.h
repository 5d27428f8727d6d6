#pragma once
// Easing curves: map a linear progress 0..1 to an eased one (0 at 0, 1 at 1).

#include <cstdint>
#include <string>

namespace Tween {

enum class Ease : int32_t { LINEAR = 0, IN_QUAD, OUT_QUAD, IN_OUT_QUAD, OUT_CUBIC, IN_OUT_CUBIC, OUT_BACK, OUT_BOUNCE };

float Evaluate(Ease ease, float t);
std::string ToString(Ease ease);

}  // namespace Tween
