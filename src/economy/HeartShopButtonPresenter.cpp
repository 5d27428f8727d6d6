/*
 * Copies the heart offer from the shop settings into the cached price fields and the widgets, and
 * turns a click into a purchase confirmation. Activation, the heart popup opening and a string
 * table load all lead to UpdateView, which refills both. RequestPurchase runs it once more and
 * passes the cached values on as popup data. No heart or currency changes hands here.
 */
#include "economy/HeartShopButtonPresenter.h"

#include <any>
#include <string>
#include <tuple>

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/model/ShopItemType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "shell/common/IconDatabase.h"

namespace App {

namespace {

bool IsShopLoaded() {
    auto* shop = ShopSettingModel::Instance();
    return shop && shop->settings.has_value();
}

}  // namespace

void HeartShopButtonPresenter::OnEnable() {
    UpdateView();
    // The popup may wake before the shop settings arrive, and the language may change while it is up:
    // the offer is read again whenever the heart popup opens and whenever a string table loads.
    if (auto* app = GlobalModel::AppState()) {
        // DistinctUntilChanged has to come before Where. It then sees HEART, CONFIRM, HEART as
        // three changes and the second opening refreshes too; behind the filter it would see only
        // HEART and drop every reopening.
        app->AsObservable()
            .Select([](AppState* state) { return state->CurrentPopup(); })
            .DistinctUntilChanged()
            .Where([](MiniPopupType popup) { return popup == MiniPopupType::HEART; })
            .Subscribe([this](MiniPopupType) { UpdateView(); })
            .AddTo(this);
    }
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { UpdateView(); }).AddTo(this);
    if (!button) return;
    button->OnClickAsObservable()
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { RequestPurchase(); })
        .AddTo(this);
}

void HeartShopButtonPresenter::UpdateView() {
    // Until the settings arrive, the widgets stay untouched and the fields keep their last values,
    // at first type 1 and amounts 0.
    if (!IsShopLoaded()) return;
    priceType = ShopSettingModel::GetShopPriceType(ShopItemType::HEART);
    priceAmount = ShopSettingModel::GetShopPriceAmount(ShopItemType::HEART);
    amount = ShopSettingModel::GetShopAmount(ShopItemType::HEART);
    if (titleText) titleText->SetText(ShopSettingModel::GetShopTitle(ShopItemType::HEART));
    if (priceText) {
        priceText->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString(formatStringKey), priceType, priceAmount));
    }
    if (icon) {
        if (auto sprite = IconDatabase::Instance()->GetCommonIconSprite(
                ShopSettingModel::GetItemIconKey(ShopItemType::HEART))) {
            icon->sprite = sprite->key;
        }
    }
}

void HeartShopButtonPresenter::RequestPurchase() {
    auto* app = GlobalModel::AppState();
    if (!app || !IsShopLoaded()) return;
    UpdateView();
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::CONFIRM);
    // The data is set before the popup changes, so whoever reacts to CONFIRM finds the request in
    // place. Readers use any_cast, which needs exactly this tuple type: ShopItemType, then three
    // int32_t.
    app->SetPopupData(std::make_tuple(ShopItemType::HEART, priceType, priceAmount, amount));
    app->SetCurrentPopup(MiniPopupType::CONFIRM);
}

}  // namespace App
