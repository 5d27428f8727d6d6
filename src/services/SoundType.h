#pragma once
// The mixer group a sound plays through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App {

enum class SoundType : int32_t {
    MASTER = 0,
    BGM = 1,
    SFX = 2,
};

std::string ToString(SoundType type);
// The member of a name ("BGM"); none for any other text.
std::optional<SoundType> SoundTypeFromString(std::string_view name);

}  // namespace App
