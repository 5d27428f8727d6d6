#pragma once
// One die of the dice table. A die is free while it is not consumed; a consumed die is an empty slot
// that the next roll refills.

#include <cstdint>

namespace App {

struct DiceInfo {
    int32_t number = -1;  // the face, 1..6; -1 until the slot has been filled once
    bool isJocker = false;
    bool isSelected = false;  // kept as a mark when the die is used up by a consumption
    bool isConsumed = true;

    friend bool operator==(const DiceInfo&, const DiceInfo&) = default;
};

}  // namespace App
