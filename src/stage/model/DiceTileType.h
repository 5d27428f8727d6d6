#pragma once

#include <cstdint>
#include <string>

namespace App {

// DICE takes one die of a face (or a pair on a double tile); DICE_RANGE shows a number with a die
// symbol (adventure steps); COIN is a coin slot of the reinforce board.
enum class DiceTileType : int32_t { DICE = 0, DICE_RANGE = 1, COIN = 2 };

inline std::string ToString(DiceTileType type) {
    switch (type) {
        case DiceTileType::DICE: return "DICE";
        case DiceTileType::DICE_RANGE: return "DICE_RANGE";
        case DiceTileType::COIN: return "COIN";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace App
