#pragma once
// Marks an end-of-battle routine with the battle state it belongs to: the victory routine with
// GAME_CLEAR, the defeat routine with GAME_OVER. A record for readers of the code; the game never reads it.

#include "battle/BattleState.h"

namespace App {

struct MappedBattleStateAttribute {
    constexpr explicit MappedBattleStateAttribute(BattleState _state) : State(_state) {}

    BattleState State;
};

}  // namespace App
