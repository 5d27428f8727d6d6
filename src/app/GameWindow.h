#pragma once
// The game in a desktop window: the real scene (built as the headless runner builds it) with the
// mixer audio device, the screen-shake vibration and the game's sprites, the start-up run, the keyboard
// bindings, and the window's frame loop until the player closes it.

#include <ostream>

#include "app/LaunchOptions.h"

namespace App {

class GameWindow {
public:
    // Returns the process exit code: 0 after a normal close, 1 when no window could be opened.
    static int Run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace App
