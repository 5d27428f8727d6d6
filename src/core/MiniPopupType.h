/*
 * Numbers the small popups and turns each number into its name, falling back to the digits for a
 * value outside the list.
 */
#pragma once

#include <cstdint>
#include <string>

namespace App {

enum class MiniPopupType : int32_t {
    // Negative, so that it stays apart from the popups, which count up from 0.
    NONE = -1,
    DIAMOND = 0,
    HEART = 1,
    ITEM = 2,
    CONFIRM = 3,
    SETTING = 4,
    CREDIT = 5,
    CONFIRM_RESULT = 6,
    GACHA_RESULT = 7,
    ITEM_AD = 8,
    INGAME_BACK_CONFIRM = 9,
    DAILY_RACE = 10,
};

inline std::string ToString(MiniPopupType popup) {
    switch (popup) {
        case MiniPopupType::NONE: return "NONE";
        case MiniPopupType::DIAMOND: return "DIAMOND";
        case MiniPopupType::HEART: return "HEART";
        case MiniPopupType::ITEM: return "ITEM";
        case MiniPopupType::CONFIRM: return "CONFIRM";
        case MiniPopupType::SETTING: return "SETTING";
        case MiniPopupType::CREDIT: return "CREDIT";
        case MiniPopupType::CONFIRM_RESULT: return "CONFIRM_RESULT";
        case MiniPopupType::GACHA_RESULT: return "GACHA_RESULT";
        case MiniPopupType::ITEM_AD: return "ITEM_AD";
        case MiniPopupType::INGAME_BACK_CONFIRM: return "INGAME_BACK_CONFIRM";
        case MiniPopupType::DAILY_RACE: return "DAILY_RACE";
    }
    // Reached only by a cast value with no enumerator: 42 gives "42". Leaving default out of the
    // switch lets compilers warn about a missing case.
    return std::to_string(static_cast<int32_t>(popup));
}

}  // namespace App
