/*
 * Loads the shop settings into the scene's single instance and answers static lookups from them.
 * Loading runs from the remote text through the parser and ShopSetting::Read into `settings`.
 * Lookups of a good go through FindProduct, which like the pack and gacha lookups gets the
 * settings from Loaded, so UpdateSetting must have succeeded before any of them is called.
 */
#include "config/ShopSettingModel.h"

#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "config/SettingsReader.h"
#include "config/StringTableModel.h"

namespace App {
namespace {

ShopSettingModel& Model() {
    auto* model = ShopSettingModel::Instance();
    if (!model) throw std::logic_error("[ShopSettingModel] no instance in the running scene");
    return *model;
}

}  // namespace

void ShopSettingModel::UpdateSetting() {
    UpdateSetting(Mirel_Utils::RemoteConfigAccess::GetValue(REMOTE_KEY).StringValue());
}

void ShopSettingModel::UpdateSetting(const std::string& _json) {
    const nlohmann::json document = SettingsReader::Parse(REMOTE_KEY, _json);
    // Read completes into a local before the model is touched, so a document that throws leaves
    // the earlier settings in place.
    ShopSetting parsed = ShopSetting::Read(SettingsReader(REMOTE_KEY, document));
    Model().settings = std::move(parsed);
}

Rx::Observable<Rx::Unit> ShopSettingModel::AsObservable() { return Model()._subject.AsObservable(); }

// The fallback applies only when no product matches; a product found with price type 0 returns 0.
int32_t ShopSettingModel::GetShopPriceType(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p ? p->PRICE_TYPE : FALLBACK_PRICE_TYPE;
}

int32_t ShopSettingModel::GetShopPriceAmount(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p ? p->PRICE_AMOUNT : FALLBACK_PRICE_AMOUNT;
}

int32_t ShopSettingModel::GetShopAmount(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p ? p->AMOUNT : 1;
}

int32_t ShopSettingModel::GetShopModeIndex(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p ? p->MODE_INDEX : 0;
}

// Returns a copy; a good without a product and a product without a mode list both give an empty
// one.
std::vector<ModeInfo> ShopSettingModel::GetShopModeList(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p && p->MODE_LIST ? *p->MODE_LIST : std::vector<ModeInfo>{};
}

// The text is looked up at the time of the call, so a caller must ask again after the language
// changes.
std::string ShopSettingModel::GetShopTitle(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return StringTableModel::GetString(p && p->TITLE_KEY ? *p->TITLE_KEY : std::string());
}

std::string ShopSettingModel::GetShopDescription(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return StringTableModel::GetString(p && p->DESCRIPTION_KEY ? *p->DESCRIPTION_KEY : std::string());
}

std::string ShopSettingModel::GetItemIconKey(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p && p->ICON_KEY ? *p->ICON_KEY : std::string();
}

std::optional<PurchaseProduct> ShopSettingModel::GetDiamondProduct(int32_t _index) {
    const auto& list = Loaded().DIAMOND_PRODUCT_LIST;
    // With three packs, indexes 0 to 2 give a copy of the pack, while -1 and 3 give nullopt.
    if (_index < 0 || static_cast<size_t>(_index) >= list.size()) return std::nullopt;
    return list[static_cast<size_t>(_index)];
}

// The reference points into the model: its elements are replaced by the next UpdateSetting, so
// copy what must outlive it.
const std::vector<PurchaseProduct>& ShopSettingModel::GetDiamondProductList() { return Loaded().DIAMOND_PRODUCT_LIST; }

// With one grade loaded as {"A": 5}, index 0 gives 5 for "A" and 0 for "B", and index 1 gives 0
// for either.
int32_t ShopSettingModel::GetGachaRewardAmount(int32_t _index, const std::string& _key) {
    const auto& list = Loaded().GACHA_ITEM_REWARD_LIST;
    if (_index < 0 || static_cast<size_t>(_index) >= list.size()) return 0;
    const auto& payout = list[static_cast<size_t>(_index)];
    auto it = payout.find(_key);
    return it == payout.end() ? 0 : it->second;
}

const ShopSetting& ShopSettingModel::Loaded() {
    const auto& settings = Model().settings;
    if (!settings) throw std::logic_error("[ShopSettingModel] SHOP_SETTINGS is not loaded yet");
    return *settings;
}

// Products without a TYPE are passed over, and of several with the same TYPE the first in the list
// wins. The pointer goes into the loaded list, so it must not be kept across an UpdateSetting.
const ShopProduct* ShopSettingModel::FindProduct(ShopItemType _type) {
    const std::string name = ToString(_type);
    for (const ShopProduct& p : Loaded().SHOP_PRODUCT_LIST)
        if (p.TYPE && *p.TYPE == name) return &p;
    return nullptr;
}

}  // namespace App
