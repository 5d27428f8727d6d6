/*
 * Shows the shop request held in AppState, takes the payment and grants the goods. A change of
 * AppState redraws the popup while CONFIRM is current. A confirming click goes through the heart
 * check, then ConsumeAsset, and only a successful payment reaches GetItems, which moves on to the
 * result popup. A refusal vibrates and then shakes the frame, closes the popup or leads to the
 * diamond popup, depending on the good and the currency.
 */
#include "economy/ConfirmPopupPresenter.h"

#include <any>
#include <utility>

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "economy/ShopPopupLook.h"
#include "economy/model/PriceType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "services/VibeUtils.h"
#include "tween/Tweener.h"

namespace App {

namespace {

bool IsOpen() {
    auto* app = GlobalModel::AppState();
    return app && app->CurrentPopup() == MiniPopupType::CONFIRM;
}

void PlaySound(const char* key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

}  // namespace

void ConfirmPopupPresenter::OnEnable() {
    // The shake offsets are added to this position, so it must be read while the frame is at rest;
    // OnDisable ends a running shake for that reason.
    if (popupFrame) restPosition = popupFrame->rect.anchoredPosition;
    if (auto* app = GlobalModel::AppState()) {
        app->AsObservable()
            .Subscribe([this](AppState* state) {
                // AppState also reports changes that have nothing to do with this popup, and
                // ClosePopup leaves the data empty.
                if (state->CurrentPopup() != MiniPopupType::CONFIRM || !state->PopupData().has_value()) return;
                if (auto request = ReadRequest()) UpdateView(*request);
            })
            .AddTo(this);
    }
    if (consumeTrigger)
        consumeTrigger->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { Confirm(); }).AddTo(this);
    for (Engine::Button* close : {closeButtonTrigger, backbroundButtonTrigger}) {
        if (!close) continue;
        // A click that arrives when another popup is current must not clear that popup's data or
        // close it.
        close->OnClickAsObservable()
            .Where([](const Rx::Unit&) { return IsOpen(); })
            .Subscribe([](const Rx::Unit&) { ClosePopup(); })
            .AddTo(this);
    }
}

void ConfirmPopupPresenter::OnDisable() { StopShake(); }

// --- View ---

std::optional<ShopRequest> ConfirmPopupPresenter::ReadRequest() {
    auto* app = GlobalModel::AppState();
    if (!app || !app->PopupData().has_value()) return std::nullopt;
    // The pointer form of any_cast gives null for another type instead of throwing. The request is
    // returned as a copy, so it outlives a later clearing of the popup data.
    if (const auto* request = std::any_cast<ShopRequest>(&app->PopupData())) return *request;
    Engine::Log::Error("[ConfirmPopupPresenter] The popup data is not a shop request; nothing is shown or paid");
    return std::nullopt;
}

void ConfirmPopupPresenter::UpdateView(const ShopRequest& _popupData) {
    const auto& [item, priceType, priceAmount, amount] = _popupData;
    auto* shop = ShopSettingModel::Instance();
    if (!shop || !shop->settings) return;
    // A diamond request keeps the artwork and colours already on the popup; only its texts are set
    // below.
    if (item != ShopItemType::DIAMOND) {
        const bool heart = item == ShopItemType::HEART;
        ShopPopupLook::ShowIcon(popupBase, heart ? heartBaseKey : confirmBaseKey);
        ShopPopupLook::ShowIcon(popupContentBase, heart ? heartContentsKey : confirmContentsKey);
        const std::string& profile = heart ? heartButtonProfileKey : confirmButtonProfileKey;
        ShopPopupLook::PaintButton(profile, "LIGHT", okCap, okBase, okTextMesh);
        ShopPopupLook::PaintButton(profile, "DARK", closeCap, closeBase, closeTextMesh);
    }
    const std::string title = ShopSettingModel::GetShopTitle(item);
    if (titleTextMesh)
        titleTextMesh->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString("SHOP_TEXT_CONFIRM_POPUP_TITLE"), title));
    if (contentsTextMesh)
        contentsTextMesh->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString("SHOP_TEXT_CONFIRM_POPUP_DESCRIPTION"), title));
    if (okTextMesh) okTextMesh->SetText(ShopPopupLook::PriceText(priceType, priceAmount));
}

// --- Payment ---

void ConfirmPopupPresenter::Confirm() {
    // Paying moves on to the result popup at once, so a second click on the same request finds CONFIRM
    // closed and pays nothing.
    if (!IsOpen()) return;
    const auto request = ReadRequest();
    if (!request) return;
    const auto [item, priceType, priceAmount, amount] = *request;
    // Checked before any money moves, so a heart request refused here costs nothing.
    if (!IsValidableConsume(*request)) {
        Mirel_Utils::VibeUtils::Vibrate();
        // The callback runs after the shake, when this call has long returned, so it holds its own
        // copy of the price type.
        Shake([priceType = priceType] {
            if (priceType == static_cast<int32_t>(PriceType::DIAMOND)) OpenDiamondPopup();
        });
        return;
    }
    ConsumeAsset(item, priceType, priceAmount, [item = item, amount = amount] { GetItems(item, amount); });
}

bool ConfirmPopupPresenter::IsValidableConsume(const ShopRequest& _popupData) {
    // Hearts can be bought only when none are left: with 1 heart the request is refused, with 0 it
    // goes on to payment. Other goods have no such condition.
    if (std::get<0>(_popupData) != ShopItemType::HEART) return true;
    auto* user = GlobalModel::UserState();
    return user && user->Heart() <= 0;
}

bool ConfirmPopupPresenter::ConsumeAsset(ShopItemType _shopType, int32_t _priceType, int32_t _priceAmount,
                                         const std::function<void()>& _consumeAction) {
    auto* user = GlobalModel::UserState();
    if (!user) return false;
    bool paid = false;
    // A negative price would pay the player; the settings refuse one, and so does the till.
    if (_priceAmount >= 0) {
        // The balance may equal the price: 900 credit pays a price of 900 and leaves 0, while 901
        // is refused. A price type that is neither CREDIT nor DIAMOND pays nothing and ends in the
        // refusal below.
        if (_priceType == static_cast<int32_t>(PriceType::CREDIT) && user->Credit() >= _priceAmount) {
            user->SetCredit(user->Credit() - _priceAmount);
            paid = true;
        } else if (_priceType == static_cast<int32_t>(PriceType::DIAMOND) && user->Diamond() >= _priceAmount) {
            user->SetDiamond(user->Diamond() - _priceAmount);
            paid = true;
        }
    }
    if (paid) {
        PlaySound("SFX_COMMON_BUTTON");
        // Goods are granted only after the balance has been reduced, and within the same call, so
        // no other click can come between the two.
        if (_consumeAction) _consumeAction();
        return true;
    }
    Mirel_Utils::VibeUtils::Vibrate();
    // The refusal depends on the good: silver gacha just closes the popup, and gold gacha goes to
    // the diamond popup whatever its currency. The rest shake first and go there only if priced in
    // diamonds.
    if (_shopType == ShopItemType::GACHA_SILVER) {
        ClosePopup();
    } else if (_shopType == ShopItemType::GACHA_GOLD) {
        OpenDiamondPopup();
    } else {
        Shake([_priceType] {
            if (_priceType == static_cast<int32_t>(PriceType::DIAMOND)) OpenDiamondPopup();
        });
    }
    return false;
}

void ConfirmPopupPresenter::GetItems(ShopItemType _item, int32_t _amount) {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app) return;
    switch (_item) {
        case ShopItemType::ITEM_A: user->SetItemA(user->ItemA() + _amount); break;
        case ShopItemType::ITEM_B: user->SetItemB(user->ItemB() + _amount); break;
        case ShopItemType::ITEM_C: user->SetItemC(user->ItemC() + _amount); break;
        case ShopItemType::GACHA_SILVER: user->SetItemGachaSilver(user->ItemGachaSilver() + _amount); break;
        case ShopItemType::GACHA_GOLD: user->SetItemGachaGold(user->ItemGachaGold() + _amount); break;
        // Payment requires 0 hearts, so a purchase of 3 gives 3; SetHeart caps a larger amount at
        // MAX_HEART.
        case ShopItemType::HEART: user->SetHeart(user->Heart() + _amount); break;
        case ShopItemType::DIAMOND: break;
    }
    GameSaves::Current().SaveInventoryState();
    AnalyticsManager::OnBuyItemEvent(_item);
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::CONFIRM_RESULT);
    // Unlike ClosePopup, this leaves the request in the popup data while the result popup is
    // current.
    app->SetCurrentPopup(MiniPopupType::CONFIRM_RESULT);
}

void ConfirmPopupPresenter::ClosePopup() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    // The data is emptied before the popup changes; the handler in OnEnable ignores a state
    // without data, so it cannot redraw in between.
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::NONE);
}

void ConfirmPopupPresenter::OpenDiamondPopup() {
    auto* app = GlobalModel::AppState();
    // This can run at the end of a shake, and the player may have closed the popup by then;
    // without the check the diamond popup would open over whatever came next.
    if (!app || app->CurrentPopup() != MiniPopupType::CONFIRM) return;
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::DIAMOND);
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::DIAMOND);
}

// --- Shake ---

void ConfirmPopupPresenter::Shake(std::function<void()> _onEnd) {
    // A new shake replaces a running one together with its callback, so two quick refusals run
    // only the second _onEnd.
    StopShake();
    shaking = true;
    if (popupFrame) {
        shakeId = StartRoutine(Tween::Tweener::Shake(SHAKE_SECONDS, SHAKE_STRENGTH, SHAKE_VIBRATO, [this](Engine::Vec2 offset) {
            if (popupFrame) popupFrame->rect.anchoredPosition = Engine::Vec2{restPosition.x + offset.x, restPosition.y + offset.y};
        }));
    }
    // A separate routine times the end, so _onEnd also runs when there is no frame to move.
    shakeWaitId = StartRoutine(ShakeRoutine(std::move(_onEnd)));
}

Engine::Routine ConfirmPopupPresenter::ShakeRoutine(std::function<void()> _onEnd) {
    co_await Engine::WaitSeconds{SHAKE_SECONDS};
    // Puts the frame exactly back, whatever offset the shake applied last, before the callback may
    // change the popup.
    if (popupFrame) popupFrame->rect.anchoredPosition = restPosition;
    shaking = false;
    if (_onEnd) _onEnd();
}

void ConfirmPopupPresenter::StopShake() {
    if (shakeId) StopRoutine(shakeId);
    // Stopping the waiting routine also drops its _onEnd, so a popup disabled in mid-shake does
    // not open the diamond popup later.
    if (shakeWaitId) StopRoutine(shakeWaitId);
    shakeId = shakeWaitId = 0;
    shaking = false;
    // The stopped shake may have left the frame off its place, and the next OnEnable would take
    // that as the rest position.
    if (popupFrame) popupFrame->rect.anchoredPosition = restPosition;
}

}  // namespace App
