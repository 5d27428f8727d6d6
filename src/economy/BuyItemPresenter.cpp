/*
 * Presents one good of the shop and hands a click on to the confirmation popup as a request. Load
 * takes the modes and the starting mode once the settings exist, and UpdateView then redraws after
 * a load, a string table change or a mode switch. The mode index picks the price and amount, so
 * the price label and the request agree. Nothing is charged here.
 */
#include "economy/BuyItemPresenter.h"

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "economy/ShopPopupLook.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "engine/Toggle.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

namespace {

bool IsShopLoaded() {
    auto* shop = ShopSettingModel::Instance();
    return shop && shop->settings.has_value();
}

std::string Formatted(const char* key, const std::string& value) {
    return Engine::TextFormat::Format(StringTableModel::GetString(key), value);
}

}  // namespace

void BuyItemPresenter::OnEnable() {
    // Forgetting the earlier load makes each enable take the modes and the starting mode from the
    // settings again.
    loaded = false;
    Load();
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { UpdateView(); }).AddTo(this);
    if (button) {
        button->OnClickAsObservable()
            .ThrottleFirst(THROTTLE_SECONDS)
            .Subscribe([this](const Rx::Unit&) { RequestPurchase(); })
            .AddTo(this);
    }
    if (isMultiMode && modeToggle) {
        modeToggle->OnValueChangedAsObservable()
            .Subscribe([this](const bool&) {
                // The toggle has already flipped when this runs, so a refused switch must be
                // undone on it. Setting it without notification keeps this handler from being
                // called again.
                if (!SwitchMode() && modeToggle) modeToggle->SetIsOnWithoutNotify(modeIndex == 1);
            })
            .AddTo(this);
    }
}

void BuyItemPresenter::Load() {
    // Does nothing after the first success, so Update can call it on each frame without resetting
    // the mode the player chose.
    if (loaded || !IsShopLoaded()) return;
    loaded = true;
    modes = ShopSettingModel::GetShopModeList(itemType);
    modeIndex = ShopSettingModel::GetShopModeIndex(itemType);
    if (modeToggle) modeToggle->SetIsOnWithoutNotify(modeIndex == 1);
    if (modeAnimator) modeAnimator->SetBool("IsOn", modeIndex == 1);
    UpdateView();
}

void BuyItemPresenter::Update() {
    // The shop is built before the settings arrive: it takes them as soon as they are there.
    Load();
}

void BuyItemPresenter::LoadPrice() {
    // With fewer than two modes, a good marked as multi mode falls back to its single price below.
    if (isMultiMode && modes.size() >= 2) {
        const ModeInfo& mode = modes.at(static_cast<size_t>(modeIndex % 2));
        priceType = mode.PRICE_TYPE;
        priceAmount = mode.PRICE_AMOUNT;
        amount = mode.AMOUNT;
        return;
    }
    priceType = ShopSettingModel::GetShopPriceType(itemType);
    priceAmount = ShopSettingModel::GetShopPriceAmount(itemType);
    amount = ShopSettingModel::GetShopAmount(itemType);
}

void BuyItemPresenter::UpdateView() {
    if (!loaded) return;
    LoadPrice();
    ShopPopupLook::ShowIcon(iconImage, ShopSettingModel::GetItemIconKey(itemType));
    if (nameText) nameText->SetText(Formatted("SHOP_TEXT_NAME_FORMAT", ShopSettingModel::GetShopTitle(itemType)));
    if (descriptionText)
        descriptionText->SetText(
            Formatted("SHOP_TEXT_DESCRIPTION_FORMAT", ShopSettingModel::GetShopDescription(itemType)));
    if (priceText) priceText->SetText(ShopPopupLook::PriceText(priceType, priceAmount));
    if (isMultiMode && modes.size() >= 2) {
        if (modeOnText) modeOnText->SetText(Formatted("SHOP_TEXT_TOOGLE_MODE_ON", std::to_string(modes[1].AMOUNT)));
        if (modeOffText) modeOffText->SetText(Formatted("SHOP_TEXT_TOOGLE_MODE_OFF", std::to_string(modes[0].AMOUNT)));
    }
}

bool BuyItemPresenter::SwitchMode() {
    if (!isMultiMode || modes.size() < 2) return false;
    const double now = scene().time().time;
    // A switch at 10.0 s makes one at 10.3 s fail and one at 10.5 s pass. A refused try leaves
    // lastSwitch alone, so it does not lengthen the wait; the very low starting value lets the
    // first switch through.
    if (now - lastSwitch < THROTTLE_SECONDS) return false;
    lastSwitch = now;
    // The mode is flipped, not read from the toggle, which is then set to match.
    modeIndex = (modeIndex + 1) % 2;
    if (modeToggle) modeToggle->SetIsOnWithoutNotify(modeIndex == 1);
    if (modeAnimator) modeAnimator->SetBool("IsOn", modeIndex == 1);
    UpdateView();
    return true;
}

void BuyItemPresenter::RequestPurchase() {
    auto* app = GlobalModel::AppState();
    if (!app || !loaded) return;
    // The price is taken afresh, so the request does not depend on when the view was last drawn.
    LoadPrice();
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    AnalyticsManager::OnClickCommonButton("ITEM_" + ToString(itemType) + "_BUY_BUTTON");
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::CONFIRM);
    app->SetPopupData(Request());
    app->SetCurrentPopup(MiniPopupType::CONFIRM);
}

}  // namespace App
