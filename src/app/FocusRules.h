#pragma once
// Where the focus goes when the player presses a direction, from the positions of the controls alone:
// to the nearest control that lies that way, preferring one in the same row (or column). Pure
// geometry, so the rules are tested as tables without a scene.

#include <vector>

#include "app/InputIntent.h"
#include "engine/Geometry.h"

namespace App {

class FocusRules {
public:
    FocusRules() = delete;

    // The index of the control to move to from controls[from] in the direction (UP, DOWN, LEFT or
    // RIGHT), or -1 when no control lies that way.
    static int Next(const std::vector<Engine::Rect>& controls, int from, InputIntent direction);
    // The first control in reading order (top row first, left to right), or -1 for none.
    static int First(const std::vector<Engine::Rect>& controls);
};

}  // namespace App
