#pragma once
// The four directions a swipe is recognised as, NONE for a drag too short to count.

#include <cstdint>
#include <string>

namespace App {

enum class Direction : int32_t {
    NONE = 0,
    UP = 1,
    DOWN = 2,
    LEFT = 3,
    RIGHT = 4,
};

inline std::string ToString(Direction direction) {
    switch (direction) {
        case Direction::NONE: return "NONE";
        case Direction::UP: return "UP";
        case Direction::DOWN: return "DOWN";
        case Direction::LEFT: return "LEFT";
        case Direction::RIGHT: return "RIGHT";
    }
    return std::to_string(static_cast<int32_t>(direction));
}

}  // namespace App
