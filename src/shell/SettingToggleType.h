#pragma once
// The player's on/off settings: music, sound effects, notifications and vibration.

#include <cstdint>
#include <string>

namespace App {

enum class SettingToggleType : int32_t {
    BGM = 0,
    SFX = 1,
    PUSH = 2,
    VIBE = 3,
};

std::string ToString(SettingToggleType type);

}  // namespace App
