/*
 * Gives a battle state its enumerator's name as text; a number outside the enumeration, such as a
 * cast 7, matches no case and comes back as its digits, "7".
 */
#include "battle/BattleState.h"

namespace App {

std::string ToString(BattleState value) {
    switch (value) {
        case BattleState::BEFORE_START: return "BEFORE_START";
        case BattleState::IDLE: return "IDLE";
        case BattleState::HERO_TURN: return "HERO_TURN";
        case BattleState::VILLAIN_TURN: return "VILLAIN_TURN";
        case BattleState::GAME_CLEAR: return "GAME_CLEAR";
        case BattleState::GAME_OVER: return "GAME_OVER";
    }
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace App
