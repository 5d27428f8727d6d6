/*
 * Shows one shop product and runs its purchase from click to outcome. UpdateView reads the product
 * from the shop settings and its price from PurchaseManager; Update repeats that until a price is
 * shown. A click leads to RequestPurchase, which opens the loading popup and waits for the first
 * outcome with this product's id, whether success or failure. The waiting flag records that this
 * button opened the popup, so either the outcome or OnDisable closes it.
 */
#include "economy/PurchaseButtonPresenter.h"

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "economy/PurchaseManager.h"
#include "economy/ShopPopupLook.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/SoundManager.h"

namespace App {

void PurchaseButtonPresenter::OnEnable() {
    UpdateView();
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { UpdateView(); }).AddTo(this);
    if (!button) return;
    button->OnClickAsObservable()
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { RequestPurchase(); })
        .AddTo(this);
}

void PurchaseButtonPresenter::Update() {
    // The settings and the store may come up after the page: the view is made again once either has
    // come, and the price shows once the store knows the product.
    if (priceShown) return;
    auto* shop = ShopSettingModel::Instance();
    const bool haveSettings = shop && shop->settings;
    const bool storeKnows = productInfo && PurchaseManager::GetMetaData(productInfo->ID).has_value();
    // Settings arriving after a first empty view make the two flags differ (true against false),
    // which triggers one rebuild; after that only store metadata does.
    if (haveSettings == madeWithSettings && !storeKnows) return;
    UpdateView();
}

void PurchaseButtonPresenter::OnDisable() {
    // Once the subscription is dropped no outcome can close the loading popup, so it is closed
    // here, but only if this button opened it.
    pending.Dispose();
    if (waiting) {
        waiting = false;
        if (auto* app = GlobalModel::AppState()) app->SetIsLoadingPopupOpened(false);
    }
}

void PurchaseButtonPresenter::UpdateView() {
    auto* shop = ShopSettingModel::Instance();
    // Recorded before the early return, so Update can notice when the settings appear.
    madeWithSettings = shop && shop->settings;
    if (!madeWithSettings) return;
    if (type == PurchaseItemType::DIAMOND) productInfo = ShopSettingModel::GetDiamondProduct(index);
    const int32_t amount = productInfo ? productInfo->AMOUNT : 0;
    const std::string titleKey = productInfo && productInfo->TITLE_KEY ? *productInfo->TITLE_KEY : std::string("TEXT_PURCHASE_TITLE");
    if (titleText) titleText->SetText(Engine::TextFormat::Format(StringTableModel::GetString(titleKey), amount));
    if (productInfo) ShopPopupLook::ShowIcon(icon, productInfo->ICON_KEY);
    const auto metadata = productInfo ? PurchaseManager::GetMetaData(productInfo->ID) : std::nullopt;
    priceShown = metadata.has_value();
    if (priceText) priceText->SetText(metadata ? metadata->localizedPriceString : "-");
}

void PurchaseButtonPresenter::RequestPurchase() {
    if (!productInfo || waiting) return;
    auto* app = GlobalModel::AppState();
    if (!app) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    app->SetIsLoadingPopupOpened(true);
    // Set before Purchase, which may emit a failure synchronously; set afterwards, it would stay
    // true and block every later click.
    waiting = true;
    // The filter holds its own copy, so a view update replacing productInfo cannot change which
    // outcome ends the wait.
    const std::string id = productInfo->ID;
    pending.Dispose();
    // Listening starts before the purchase, so a failure reported at once is not missed.
    pending = PurchaseManager::AsObservable()
                  .Where([id](const PurchaseManager::Outcome& outcome) { return outcome.first.id == id; })
                  .Take(1)
                  .Subscribe([this](const PurchaseManager::Outcome&) {
                      waiting = false;
                      if (auto* state = GlobalModel::AppState()) state->SetIsLoadingPopupOpened(false);
                  });
    PurchaseManager::Purchase(id);
}

}  // namespace App
