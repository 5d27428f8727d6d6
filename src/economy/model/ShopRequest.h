#pragma once
// The shop request a buy button places in AppState::PopupData before it opens the confirmation popup:
// item type, price type (the PriceType number), price amount, amount. The confirmation and result popups
// read it from there; closing either clears it.

#include <cstdint>
#include <tuple>

#include "core/model/ShopItemType.h"

namespace App {

using ShopRequest = std::tuple<ShopItemType, int32_t, int32_t, int32_t>;

}  // namespace App
