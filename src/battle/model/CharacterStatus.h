#pragma once
// A fighter's strength for one battle, copied by value into the fight's computation and its reports.

#include <cstdint>

namespace App {

struct CharacterStatus {
    double hp = 0;
    int32_t attack = 0;
    // Seconds between two attacks.
    double cooltime = 0;
    // Seconds until the first attack of the battle.
    double remainCooltime = 0;

    friend bool operator==(const CharacterStatus&, const CharacterStatus&) = default;
};

}  // namespace App
