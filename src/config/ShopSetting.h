#pragma once
// The parsed "SHOP_SETTINGS": the goods of the shop, the diamond packs, and per artifact grade the items
// a duplicate gacha draw pays. A missing list reads as empty, so lookups give their fallbacks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/PurchaseProduct.h"
#include "config/ShopProduct.h"

namespace App {

class SettingsReader;

struct ShopSetting {
    std::vector<ShopProduct> SHOP_PRODUCT_LIST;
    std::vector<PurchaseProduct> DIAMOND_PRODUCT_LIST;
    std::vector<std::map<std::string, int32_t>> GACHA_ITEM_REWARD_LIST;

    static ShopSetting Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const ShopSetting&, const ShopSetting&) = default;
};

}  // namespace App
