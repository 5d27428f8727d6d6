#pragma once
// Whether the tutorial overlay is running its hints.

#include <cstdint>
#include <string>

namespace App {

enum class TutorialState : int32_t {
    IN_ACTIVE = 0,
    ACTIVE = 1,
};

inline std::string ToString(TutorialState value) {
    return value == TutorialState::ACTIVE ? "ACTIVE" : "IN_ACTIVE";
}

}  // namespace App
