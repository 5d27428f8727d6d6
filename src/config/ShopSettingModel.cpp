#include "config/ShopSettingModel.h"

#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "platform/RemoteConfigError.h"
#include "config/SettingsReader.h"
#include "config/StringTableModel.h"

namespace App {
namespace {

ShopSettingModel& Model() {
    auto* model = ShopSettingModel::Instance();
    if (!model) throw std::logic_error("[ShopSettingModel] no instance in the running scene");
    return *model;
}

// A price or amount outside 0..limit would hand out currency or goods for nothing.
void CheckRange(const std::string& key, int64_t value, int64_t limit) {
    if (value < 0 || value > limit)
        throw Mirel_Utils::RemoteConfigError(ShopSettingModel::REMOTE_KEY,
                                key + " is " + std::to_string(value) + ", outside 0.." + std::to_string(limit));
}

}  // namespace

void ShopSettingModel::Validate(const ShopSetting& _setting) {
    for (size_t i = 0; i < _setting.SHOP_PRODUCT_LIST.size(); ++i) {
        const ShopProduct& product = _setting.SHOP_PRODUCT_LIST[i];
        const std::string at = "SHOP_PRODUCT_LIST[" + std::to_string(i) + "].";
        CheckRange(at + "PRICE_AMOUNT", product.PRICE_AMOUNT, MAX_PRICE_AMOUNT);
        CheckRange(at + "AMOUNT", product.AMOUNT, MAX_AMOUNT);
        if (!product.MODE_LIST) continue;
        for (size_t m = 0; m < product.MODE_LIST->size(); ++m) {
            const ModeInfo& mode = (*product.MODE_LIST)[m];
            const std::string modeAt = at + "MODE_LIST[" + std::to_string(m) + "].";
            CheckRange(modeAt + "PRICE_AMOUNT", mode.PRICE_AMOUNT, MAX_PRICE_AMOUNT);
            CheckRange(modeAt + "AMOUNT", mode.AMOUNT, MAX_AMOUNT);
        }
    }
    for (size_t i = 0; i < _setting.DIAMOND_PRODUCT_LIST.size(); ++i)
        CheckRange("DIAMOND_PRODUCT_LIST[" + std::to_string(i) + "].AMOUNT", _setting.DIAMOND_PRODUCT_LIST[i].AMOUNT,
                   MAX_PACK_AMOUNT);
}

void ShopSettingModel::UpdateSetting() {
    UpdateSetting(Mirel_Utils::RemoteConfigAccess::GetValue(REMOTE_KEY).StringValue());
}

void ShopSettingModel::UpdateSetting(const std::string& _json) {
    const nlohmann::ordered_json document = SettingsReader::Parse(REMOTE_KEY, _json);
    ShopSetting parsed = ShopSetting::Read(SettingsReader(REMOTE_KEY, document));
    Validate(parsed);
    Model().settings = std::move(parsed);
}

Rx::Observable<Rx::Unit> ShopSettingModel::AsObservable() { return Model()._subject.AsObservable(); }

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

std::vector<ModeInfo> ShopSettingModel::GetShopModeList(ShopItemType _type) {
    const ShopProduct* p = FindProduct(_type);
    return p && p->MODE_LIST ? *p->MODE_LIST : std::vector<ModeInfo>{};
}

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
    if (_index < 0 || static_cast<size_t>(_index) >= list.size()) return std::nullopt;
    return list[static_cast<size_t>(_index)];
}

const std::vector<PurchaseProduct>& ShopSettingModel::GetDiamondProductList() { return Loaded().DIAMOND_PRODUCT_LIST; }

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

const ShopProduct* ShopSettingModel::FindProduct(ShopItemType _type) {
    const std::string name = ToString(_type);
    for (const ShopProduct& p : Loaded().SHOP_PRODUCT_LIST)
        if (p.TYPE && *p.TYPE == name) return &p;
    return nullptr;
}

}  // namespace App
