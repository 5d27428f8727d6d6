#pragma once
// What a reward tile pays. The numbers are stored in settings and saved board documents.

#include <cstdint>
#include <string>

namespace App {

enum class RewardType : int32_t {
    NONE = -1,
    LEVEL_UP_1 = 11,
    LEVEL_UP_2 = 12,
    COIN_1 = 21,
    COIN_2 = 22,
    CHANCE_1 = 31,
    DICE_GET_RANDOM = 40,
    DICE_GET_1 = 41,
    DICE_GET_2 = 42,
    DICE_GET_3 = 43,
    DICE_GET_4 = 44,
    DICE_GET_5 = 45,
    DICE_GET_6 = 46,
    DICE_GET_JOCKER = 47,
    DICE_GET_INC = 48,
    DICE_GET_FULL = 49,
    HEART_1 = 51,
    HEART_2 = 52,
    DIAMOND_1 = 61,
    ATTACK_MULTI = 70,
    ATTACK_1 = 71,
    ATTACK_2 = 72,
    ATTACK_3 = 73,
    ATTACK_4 = 74,
    ATTACK_5 = 75,
    ATTACK_6 = 76,
    ATTACK_7 = 77,
    ATTACK_8 = 78,
    ATTACK_9 = 79,
    RANDOM_DICE_TILE = 80,
};

// The member's name ("COIN_2"); the number as text for a value outside the list.
std::string ToString(RewardType type);
// Whether the number is one of the listed members.
bool IsKnownRewardType(int32_t number);

}  // namespace App
