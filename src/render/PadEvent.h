#pragma once
// One gamepad happening, with SDL's names for the controls but none of its types, so the game can be
// driven by made-up pad events as well as by a real controller.

#include <cstdint>

namespace Render {

enum class PadButton { A, B, X, Y, BACK, GUIDE, START, LEFT_SHOULDER, RIGHT_SHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, OTHER };

enum class PadAxis { LEFT_X, LEFT_Y, OTHER };

struct PadEvent {
    enum class Kind { BUTTON_DOWN, BUTTON_UP, AXIS, REMOVED };
    Kind kind = Kind::BUTTON_DOWN;
    int32_t pad = 0;  // which controller (SDL's instance id)
    PadButton button = PadButton::OTHER;
    PadAxis axis = PadAxis::OTHER;
    float value = 0;  // an axis from -1 (left, up) to 1 (right, down)
};

}  // namespace Render
