/*
 * Gives a setting's name as text; a value outside the enum falls past the switch and comes back as
 * its decimal number, so 7 gives "7".
 */
#include "shell/SettingToggleType.h"

namespace App {

std::string ToString(SettingToggleType type) {
    switch (type) {
        case SettingToggleType::BGM: return "BGM";
        case SettingToggleType::SFX: return "SFX";
        case SettingToggleType::PUSH: return "PUSH";
        case SettingToggleType::VIBE: return "VIBE";
        case SettingToggleType::HIGH_CONTRAST: return "HIGH_CONTRAST";
        case SettingToggleType::REDUCED_MOTION: return "REDUCED_MOTION";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace App
