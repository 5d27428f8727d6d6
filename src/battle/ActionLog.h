#pragma once
// One attack of a precomputed fight: who struck, when, and both fighters' hit points right after.

#include <cstdint>

namespace App {

struct ActionLog {
    static constexpr int32_t HERO_ACTION = 0;
    static constexpr int32_t VILLAIN_ACTION = 1;

    double heroHp = 0;
    // Seconds left until the hero's next attack, right after this one.
    double heroRemainTime = 0;
    double villainHp = 0;
    int32_t actionType = HERO_ACTION;
    // Battle time of the attack, from the start of the fight.
    double time = 0;
    // Battle time since the previous attack (since the start for the first).
    double deltaTime = 0;

    friend bool operator==(const ActionLog&, const ActionLog&) = default;
};

}  // namespace App
