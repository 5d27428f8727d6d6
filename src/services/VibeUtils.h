#pragma once
// The vibration the game gives on refusals and failures, honouring the player's vibration setting.

#include <memory>

#include "platform/Vibration.h"

namespace Mirel_Utils {

class VibeUtils {
public:
    VibeUtils() = delete;

    // --- Feedback ---
    // Vibrates once when AppState::IsVibeActive is true (or there is no AppState); otherwise nothing.
    static void Vibrate();

    // --- Device ---
    // The scene's vibration motor; a SilentVibration is registered when none is.
    static std::shared_ptr<Platform::Vibration> Device();
};

}  // namespace Mirel_Utils
