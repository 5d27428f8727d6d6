/*
 * Shows what one purchase gives and turns a click into a request for the confirmation popup. The
 * numbers are read on enable, retried each frame until the shop settings exist, and read again at
 * the click. No payment is made here.
 */
#include "economy/BuyButtonPresenter.h"

#include <string>

#include "config/ShopSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void BuyButtonPresenter::OnEnable() {
    UpdateView();
    if (button) button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { RequestPurchase(); }).AddTo(this);
}

void BuyButtonPresenter::Update() {
    if (!loaded) UpdateView();
}

void BuyButtonPresenter::UpdateView() {
    auto* shop = ShopSettingModel::Instance();
    if (!shop || !shop->settings) return;
    loaded = true;
    priceType = ShopSettingModel::GetShopPriceType(itemType);
    priceAmount = ShopSettingModel::GetShopPriceAmount(itemType);
    amount = ShopSettingModel::GetShopAmount(itemType);
    if (text) text->SetText(std::to_string(amount));
}

void BuyButtonPresenter::RequestPurchase() {
    auto* app = GlobalModel::AppState();
    auto* shop = ShopSettingModel::Instance();
    if (!app || !shop || !shop->settings) return;
    // Read again so that the request carries the current price and amount, not those of the last
    // refresh.
    UpdateView();
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::CONFIRM);
    // The request goes in before the popup changes, so an observer that sees CONFIRM does not find
    // older data.
    app->SetPopupData(Request());
    app->SetCurrentPopup(MiniPopupType::CONFIRM);
}

}  // namespace App
