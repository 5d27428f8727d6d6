#pragma once
// What a key or a gamepad button asks for, before any screen is looked at. Keys and pad buttons are
// mapped to the same intents, so a run driven by simulated pad events plays exactly as one by keys.

namespace App {

enum class InputIntent {
    UP,
    DOWN,
    LEFT,
    RIGHT,
    ACTIVATE,  // Enter, pad A: the focused control, as a click on it
    BACK,      // Escape, pad B: close the topmost popup, else leave the stage
    SETTINGS,  // F2 / S, pad Start
    PREVIOUS,  // pad left shoulder: the previous world
    NEXT,      // pad right shoulder: the next world
    QUICK,     // Space, pad X: roll, skip the fight, the next hint; never spends
};

}  // namespace App
