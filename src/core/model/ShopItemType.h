/*
 * Names the goods of the shop and turns one into text, as the button keys sent to analytics need
 * it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace App {

enum class ShopItemType : int32_t {
    ITEM_A = 0,
    ITEM_B = 1,
    ITEM_C = 2,
    GACHA_SILVER = 3,
    GACHA_GOLD = 4,
    HEART = 5,
    DIAMOND = 6,
};

inline std::string ToString(ShopItemType item) {
    switch (item) {
        case ShopItemType::ITEM_A: return "ITEM_A";
        case ShopItemType::ITEM_B: return "ITEM_B";
        case ShopItemType::ITEM_C: return "ITEM_C";
        case ShopItemType::GACHA_SILVER: return "GACHA_SILVER";
        case ShopItemType::GACHA_GOLD: return "GACHA_GOLD";
        case ShopItemType::HEART: return "HEART";
        case ShopItemType::DIAMOND: return "DIAMOND";
    }
    // Reached by a value outside the enumerators, which the fixed int32_t type can hold: 9 becomes
    // "9".
    return std::to_string(static_cast<int32_t>(item));
}

}  // namespace App
