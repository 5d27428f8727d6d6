#pragma once
// The player's on/off settings: music, sound effects, notifications, vibration, and the two display
// settings, high contrast and reduced motion.

#include <cstdint>
#include <string>

namespace App {

enum class SettingToggleType : int32_t {
    BGM = 0,
    SFX = 1,
    PUSH = 2,
    VIBE = 3,
    HIGH_CONTRAST = 4,
    REDUCED_MOTION = 5,
};

std::string ToString(SettingToggleType type);

}  // namespace App
