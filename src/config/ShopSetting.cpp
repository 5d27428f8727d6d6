/*
 * Reads the shop's three lists from JSON and writes them back. Read turns a missing list into an
 * empty one, so ToJson writes such a list as an empty array rather than leaving it out.
 */
#include "config/ShopSetting.h"

#include "config/SettingsReader.h"

namespace App {
namespace {

// Builds one payout, item name to amount. The object check comes first because items() would also
// walk an array, with the indexes as names. A null amount adds no entry: {"A": 5, "B": null} gives
// only A.
std::map<std::string, int32_t> ReadPayout(const SettingsReader& r) {
    r.ExpectObject();
    std::map<std::string, int32_t> payout;
    for (const auto& [name, amount] : r.node().items())
        if (!amount.is_null()) payout[name] = r.Member(name).AsInt();
    return payout;
}

template <class T>
nlohmann::json Records(const std::vector<T>& list) {
    // Starting from an array makes an empty list come out as [] instead of null.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& item : list) j.push_back(item.ToJson());
    return j;
}

}  // namespace

ShopSetting ShopSetting::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    ShopSetting s;
    s.SHOP_PRODUCT_LIST = reader.List("SHOP_PRODUCT_LIST", ShopProduct::Read).value_or(std::vector<ShopProduct>{});
    s.DIAMOND_PRODUCT_LIST =
        reader.List("DIAMOND_PRODUCT_LIST", PurchaseProduct::Read).value_or(std::vector<PurchaseProduct>{});
    s.GACHA_ITEM_REWARD_LIST = reader.List("GACHA_ITEM_REWARD_LIST", ReadPayout)
                                   .value_or(std::vector<std::map<std::string, int32_t>>{});
    return s;
}

nlohmann::json ShopSetting::ToJson() const {
    return nlohmann::json{{"SHOP_PRODUCT_LIST", Records(SHOP_PRODUCT_LIST)},
                          {"DIAMOND_PRODUCT_LIST", Records(DIAMOND_PRODUCT_LIST)},
                          {"GACHA_ITEM_REWARD_LIST", GACHA_ITEM_REWARD_LIST}};
}

}  // namespace App
