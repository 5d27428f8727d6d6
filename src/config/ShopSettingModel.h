#pragma once
// The shop settings, parsed once from "SHOP_SETTINGS" during start-up: prices, amounts, modes, texts and
// icons of the goods, the diamond packs and the gacha duplicate payouts. A good is the first product
// whose TYPE is its member name exactly; a good without a product gets the fallbacks (price 999 in
// diamonds, amount 1). Lookups before loading throw std::logic_error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ModeInfo.h"
#include "config/PurchaseProduct.h"
#include "config/ShopProduct.h"
#include "config/ShopSetting.h"
#include "engine/SceneSingleton.h"
#include "core/model/ShopItemType.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace App {

class ShopSettingModel : public SceneSingleton<ShopSettingModel> {
public:
    static constexpr const char* REMOTE_KEY = "SHOP_SETTINGS";
    static constexpr int32_t FALLBACK_PRICE_TYPE = 1;
    static constexpr int32_t FALLBACK_PRICE_AMOUNT = 999;

    std::optional<ShopSetting> settings;

    // --- Loading ---
    static void UpdateSetting();
    static void UpdateSetting(const std::string& _json);
    static Rx::Observable<Rx::Unit> AsObservable();

    // --- Goods ---
    // The PriceType number (DIAMOND = 1, CREDIT = 2).
    static int32_t GetShopPriceType(ShopItemType _type);
    static int32_t GetShopPriceAmount(ShopItemType _type);
    static int32_t GetShopAmount(ShopItemType _type);
    static int32_t GetShopModeIndex(ShopItemType _type);
    static std::vector<ModeInfo> GetShopModeList(ShopItemType _type);
    static std::string GetShopTitle(ShopItemType _type);
    static std::string GetShopDescription(ShopItemType _type);
    static std::string GetItemIconKey(ShopItemType _type);

    // --- Diamond packs ---
    static std::optional<PurchaseProduct> GetDiamondProduct(int32_t _index);
    static const std::vector<PurchaseProduct>& GetDiamondProductList();

    // --- Gacha ---
    // The amount of the item named `_key` for grade `_index`; 0 when either is not there.
    static int32_t GetGachaRewardAmount(int32_t _index, const std::string& _key);

private:
    static const ShopSetting& Loaded();
    static const ShopProduct* FindProduct(ShopItemType _type);

    Rx::Subject<Rx::Unit> _subject;
};

}  // namespace App
