/*
 * Turns mixer groups into their names and back, the reverse search reusing ToString so each
 * spelling stands once.
 */
#include "services/SoundType.h"

namespace App {

std::string ToString(SoundType type) {
    switch (type) {
        case SoundType::MASTER: return "MASTER";
        case SoundType::BGM: return "BGM";
        case SoundType::SFX: return "SFX";
    }
    // A value outside the enum gives its number, 7 as "7".
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<SoundType> SoundTypeFromString(std::string_view name) {
    for (SoundType type : {SoundType::MASTER, SoundType::BGM, SoundType::SFX})
        if (ToString(type) == name) return type;
    return std::nullopt;
}

}  // namespace App
