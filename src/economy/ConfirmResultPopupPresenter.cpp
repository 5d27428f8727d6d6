/*
 * Draws the result of a purchase and closes on its buttons. OnEnable wires two paths: each change
 * of the application state reads the request again and redraws through UpdateView, while the
 * clicks end in ConfirmPopupPresenter::ClosePopup. UpdateView leaves two things behind for later
 * calls: okSound, which the OK click plays, and soundPlayed, which keeps redraws of the same
 * result silent.
 */
#include "economy/ConfirmResultPopupPresenter.h"

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "economy/ConfirmPopupPresenter.h"
#include "economy/ShopPopupLook.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/SoundManager.h"

namespace App {

namespace {

bool IsOpen() {
    auto* app = GlobalModel::AppState();
    return app && app->CurrentPopup() == MiniPopupType::CONFIRM_RESULT;
}

void PlaySound(const std::string& key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

}  // namespace

void ConfirmResultPopupPresenter::OnEnable() {
    if (auto* app = GlobalModel::AppState()) {
        app->AsObservable()
            .Subscribe([this](AppState* state) {
                // Leaving the popup, or losing its data, rearms the completion sound, so the next
                // result plays it again.
                if (state->CurrentPopup() != MiniPopupType::CONFIRM_RESULT || !state->PopupData().has_value()) {
                    soundPlayed = false;
                    return;
                }
                if (auto request = ConfirmPopupPresenter::ReadRequest()) UpdateView(*request);
            })
            .AddTo(this);
    }
    if (consumeTrigger) {
        // The filter asks at click time. ClosePopup takes no argument naming a popup, so a click
        // arriving while another one is current must not reach it.
        consumeTrigger->OnClickAsObservable()
            .Where([](const Rx::Unit&) { return IsOpen(); })
            .Subscribe([this](const Rx::Unit&) {
                PlaySound(okSound);
                ConfirmPopupPresenter::ClosePopup();
            })
            .AddTo(this);
    }
    // Both ways out share one handler, which plays no sound of its own; a trigger that is not set
    // is skipped.
    for (Engine::Button* close : {closeButtonTrigger, backbroundButtonTrigger}) {
        if (!close) continue;
        close->OnClickAsObservable()
            .Where([](const Rx::Unit&) { return IsOpen(); })
            .Subscribe([](const Rx::Unit&) { ConfirmPopupPresenter::ClosePopup(); })
            .AddTo(this);
    }
}

void ConfirmResultPopupPresenter::UpdateView(const ShopRequest& _popupData) {
    auto* shop = ShopSettingModel::Instance();
    // Returning before soundPlayed is set leaves the sound due, so a later state change with the
    // settings present still plays it.
    if (!shop || !shop->settings) return;
    const ShopItemType item = std::get<0>(_popupData);
    // The completion sound plays once per result shown, not at every later change of the state.
    if (!soundPlayed) {
        PlaySound("SFX_BUY_COMPLETE");
        soundPlayed = true;
    }
    const bool heart = item == ShopItemType::HEART;
    const bool diamond = item == ShopItemType::DIAMOND;
    // Every good other than a heart or a diamond takes the confirm look.
    ShopPopupLook::Keys keys = heart     ? ShopPopupLook::Keys{heartBaseKey, heartContentsKey, heartButtonProfileKey}
                               : diamond ? ShopPopupLook::Keys{diamondBaseKey, diamondContentsKey, diamondButtonProfileKey}
                                         : ShopPopupLook::Keys{confirmBaseKey, confirmContentsKey, confirmButtonProfileKey};
    ShopPopupLook::ShowIcon(popupBase, keys.baseKey);
    ShopPopupLook::ShowIcon(popupContentBase, keys.contentsKey);
    ShopPopupLook::PaintButton(keys.buttonProfileKey, "LIGHT", okCap, okBase, okTextMesh);
    ShopPopupLook::PaintButton(keys.buttonProfileKey, "DARK", closeCap, closeBase, closeTextMesh);
    okSound = diamond ? "SFX_DIAMOND_BUTTON" : "SFX_COMMON_BUTTON";

    // The same title fills the placeholder of both the heading and the description.
    const std::string title = ShopSettingModel::GetShopTitle(item);
    if (titleTextMesh)
        titleTextMesh->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString("SHOP_TEXT_CONFIRM_RESULT_POPUP_TITLE"), title));
    if (contentsTextMesh)
        contentsTextMesh->SetText(Engine::TextFormat::Format(
            StringTableModel::GetString("SHOP_TEXT_CONFIRM_RESULT_POPUP_DESCRIPTION"), title));
    if (okTextMesh) okTextMesh->SetText(StringTableModel::GetString("SHOP_TEXT_BUTTON_OK_FORMAT"));
}

}  // namespace App
