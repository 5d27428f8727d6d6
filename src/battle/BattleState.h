#pragma once
// The states of one battle. Only BEFORE_START and GAME_OVER are ever entered; the others name the
// phases of a fight for the transition table.

#include <cstdint>
#include <string>

namespace App {

enum class BattleState : int32_t {
    BEFORE_START = 0,
    IDLE = 1,
    HERO_TURN = 2,
    VILLAIN_TURN = 3,
    GAME_CLEAR = 4,
    GAME_OVER = 5,
};

std::string ToString(BattleState value);

}  // namespace App
