/*
 * Turns reward types into their names and tells listed numbers from unlisted ones. The second job
 * rests on the first: IsKnownRewardType asks ToString for a name and sees whether it got one, so
 * the switch is the single list both depend on.
 */
#include "stage/model/RewardType.h"

namespace App {

std::string ToString(RewardType type) {
    // There is no default case: a value outside the list leaves the switch and comes out as its
    // number, so 99 gives "99".
    switch (type) {
        case RewardType::NONE: return "NONE";
        case RewardType::LEVEL_UP_1: return "LEVEL_UP_1";
        case RewardType::LEVEL_UP_2: return "LEVEL_UP_2";
        case RewardType::COIN_1: return "COIN_1";
        case RewardType::COIN_2: return "COIN_2";
        case RewardType::CHANCE_1: return "CHANCE_1";
        case RewardType::DICE_GET_RANDOM: return "DICE_GET_RANDOM";
        case RewardType::DICE_GET_1: return "DICE_GET_1";
        case RewardType::DICE_GET_2: return "DICE_GET_2";
        case RewardType::DICE_GET_3: return "DICE_GET_3";
        case RewardType::DICE_GET_4: return "DICE_GET_4";
        case RewardType::DICE_GET_5: return "DICE_GET_5";
        case RewardType::DICE_GET_6: return "DICE_GET_6";
        case RewardType::DICE_GET_JOCKER: return "DICE_GET_JOCKER";
        case RewardType::DICE_GET_INC: return "DICE_GET_INC";
        case RewardType::DICE_GET_FULL: return "DICE_GET_FULL";
        case RewardType::HEART_1: return "HEART_1";
        case RewardType::HEART_2: return "HEART_2";
        case RewardType::DIAMOND_1: return "DIAMOND_1";
        case RewardType::ATTACK_MULTI: return "ATTACK_MULTI";
        case RewardType::ATTACK_1: return "ATTACK_1";
        case RewardType::ATTACK_2: return "ATTACK_2";
        case RewardType::ATTACK_3: return "ATTACK_3";
        case RewardType::ATTACK_4: return "ATTACK_4";
        case RewardType::ATTACK_5: return "ATTACK_5";
        case RewardType::ATTACK_6: return "ATTACK_6";
        case RewardType::ATTACK_7: return "ATTACK_7";
        case RewardType::ATTACK_8: return "ATTACK_8";
        case RewardType::ATTACK_9: return "ATTACK_9";
        case RewardType::RANDOM_DICE_TILE: return "RANDOM_DICE_TILE";
    }
    return std::to_string(static_cast<int32_t>(type));
}

bool IsKnownRewardType(int32_t number) {
    // A listed number yields a name that differs from its digits: 21 gives "COIN_1", not "21", so
    // it is known, while 99 gives "99" and is not. NONE counts as known, since -1 gives "NONE". A
    // new enum member without a case in ToString would be reported as unknown.
    return ToString(static_cast<RewardType>(number)) != std::to_string(number);
}

}  // namespace App
