#pragma once
// One directed transition that the battle's state machine allows.

#include "battle/BattleState.h"

namespace App {

struct BattleStateTransition {
    BattleState from = BattleState::BEFORE_START;
    BattleState to = BattleState::BEFORE_START;

    friend bool operator==(const BattleStateTransition&, const BattleStateTransition&) = default;
};

}  // namespace App
