/*
 * Numbers the pages and gives each its enumerator's name as text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace App {

enum class PageType : int32_t {
    SPLASH = 0,
    STAGE_SELECT = 1,
    INGMAE_BOARD = 2,
    INGAME_BATTLE = 3,
    SHOP = 4,
    INVENTORY = 5,
};

inline std::string ToString(PageType page) {
    switch (page) {
        case PageType::SPLASH: return "SPLASH";
        case PageType::STAGE_SELECT: return "STAGE_SELECT";
        case PageType::INGMAE_BOARD: return "INGMAE_BOARD";
        case PageType::INGAME_BATTLE: return "INGAME_BATTLE";
        case PageType::SHOP: return "SHOP";
        case PageType::INVENTORY: return "INVENTORY";
    }
    // A number cast from outside the list ends here, so 9 becomes "9"; a new page needs its own
    // case above.
    return std::to_string(static_cast<int32_t>(page));
}

}  // namespace App
