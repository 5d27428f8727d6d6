/*
 * Offers a stage item for a rewarded advert, driven by the popup data in AppState. State changes
 * while ITEM_AD is open repaint the texts and look through UpdateView, and Update keeps the OK
 * button in step with the advert service. A click on OK runs RequestItem, which subscribes to the
 * outcome, triggers the advert, and on the outcome calls GrantItem if it was earned and then
 * ClosePopup. The pending member holds that one subscription, and disabling the component drops
 * it.
 */
#include "economy/ItemAdPopupPresenter.h"

#include <any>
#include <cstdint>
#include <string>
#include <tuple>

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/AdsManager.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"

namespace App {

namespace {

// The shop request: item type, price type, price amount, amount.
using ShopRequest = std::tuple<ShopItemType, int32_t, int32_t, int32_t>;

// These are the items that have a collected flag and a counter of their own. The same test decides
// who gets the popup's special look and who can be granted.
bool IsStageItem(ShopItemType type) {
    return type == ShopItemType::ITEM_A || type == ShopItemType::ITEM_B || type == ShopItemType::ITEM_C;
}

bool IsOpen() {
    auto* app = GlobalModel::AppState();
    return app && app->CurrentPopup() == MiniPopupType::ITEM_AD;
}

void ShowIcon(Engine::Image* image, const std::string& key) {
    if (!image) return;
    // A key without a sprite leaves the previous picture in place.
    if (auto sprite = IconDatabase::Instance()->GetCommonIconSprite(key)) image->sprite = sprite->key;
}

// The profile key is a pattern filled with tone and part: "POPUP_BUTTON_{0}_{1}" with "LIGHT" and
// "TOP" looks up POPUP_BUTTON_LIGHT_TOP. A null widget skips its lookup as well.
void PaintButton(const std::string& profileKey, const char* tone, Engine::Image* cap, Engine::Image* base,
                 Engine::Label* text) {
    const ColorDatabase* colors = ColorDatabase::Instance();
    auto color = [&](const char* part) {
        return colors->GetColorFromTable(Engine::TextFormat::Format(profileKey, tone, part));
    };
    if (cap) cap->color = color("TOP");
    if (base) base->color = color("BOTTOM");
    if (text) text->color = color("TEXT");
}

}  // namespace

void ItemAdPopupPresenter::OnEnable() {
    // An empty optional equals neither true nor false, so the ApplyReady call below writes to the
    // button even if readiness is the same as before the component was disabled.
    shownReady.reset();
    ApplyReady(AdsManager::IsReady());
    if (auto* app = GlobalModel::AppState()) {
        app->AsObservable()
            .Subscribe([this](AppState* state) {
                // ClosePopup empties the data while ITEM_AD is still the current popup. The
                // has_value test skips a state seen between those two steps.
                if (state->CurrentPopup() == MiniPopupType::ITEM_AD && state->PopupData().has_value()) UpdateView();
            })
            .AddTo(this);
    }
    if (consumeTrigger) {
        consumeTrigger->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { RequestItem(); }).AddTo(this);
    }
    for (Engine::Button* close : {closeButtonTrigger, backbroundButtonTrigger}) {
        if (!close) continue;
        // ClosePopup clears whichever popup is current, so the IsOpen filter is what keeps a click
        // here from closing a different one.
        close->OnClickAsObservable()
            .Where([](const Rx::Unit&) { return IsOpen(); })
            .Subscribe([](const Rx::Unit&) { ClosePopup(); })
            .AddTo(this);
    }
}

void ItemAdPopupPresenter::Update() { ApplyReady(AdsManager::IsReady()); }

// Once disposed, an outcome that arrives late neither grants an item nor closes a popup.
void ItemAdPopupPresenter::OnDisable() { pending.Dispose(); }

void ItemAdPopupPresenter::ApplyReady(bool ready) {
    if (shownReady == ready) return;
    shownReady = ready;
    if (consumeTrigger) consumeTrigger->interactable = ready;
}

std::optional<ShopItemType> ItemAdPopupPresenter::ReadItemType() {
    auto* app = GlobalModel::AppState();
    if (!app || !app->PopupData().has_value()) return std::nullopt;
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact, so whoever fills the popup data must build the same tuple as ShopRequest.
    if (const auto* request = std::any_cast<ShopRequest>(&app->PopupData())) return std::get<0>(*request);
    Engine::Log::Error("[ItemAdPopupPresenter] The popup data is not a shop request; the popup is left as it is");
    return std::nullopt;
}

void ItemAdPopupPresenter::UpdateView() {
    auto* shop = ShopSettingModel::Instance();
    if (!shop || !shop->settings) return;
    const std::optional<ShopItemType> type = ReadItemType();
    if (!type) return;
    const std::string itemTitle = ShopSettingModel::GetShopTitle(*type);
    if (titleTextMesh) {
        titleTextMesh->SetText(Engine::TextFormat::Format(StringTableModel::GetString(TITLE_KEY), itemTitle));
    }
    if (contentsTextMesh) {
        contentsTextMesh->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString(DESCRIPTION_KEY), itemTitle));
    }
    if (okTextMesh) okTextMesh->SetText(StringTableModel::GetString(BUTTON_KEY));
    // Other item types get the texts above but keep the frame and colours already on the widgets.
    if (!IsStageItem(*type)) return;
    ShowIcon(popupBase, confirmBaseKey);
    ShowIcon(popupContentBase, confirmContentsKey);
    PaintButton(confirmButtonProfileKey, "LIGHT", okCap, okBase, okTextMesh);
    PaintButton(confirmButtonProfileKey, "DARK", closeCap, closeBase, closeTextMesh);
}

bool ItemAdPopupPresenter::RequestItem() {
    if (!IsOpen() || !AdsManager::IsReady()) return false;
    const std::optional<ShopItemType> type = ReadItemType();
    if (!type) return false;
    pending.Dispose();
    // Listening starts before the advert shows, so an outcome reported at once is not missed.
    const ShopItemType item = *type;
    // Take(1) ends the subscription after one outcome, so a later advert cannot pay again through
    // it. The item is captured by value, so the grant goes to the item that was asked for even if
    // the popup data changes while the advert runs.
    pending = AdsManager::AsObservable().Take(1).Subscribe([item](const bool& earned) {
        if (earned) GrantItem(item);
        ClosePopup();
    });
    if (AdsManager::TriggerRewardedAds()) return true;
    // No advert started, so no outcome belongs to this request. The outcome stream is shared with
    // other users of AdsManager, and a subscription left here would take the result of their next
    // advert as its own.
    pending.Dispose();
    return false;
}

void ItemAdPopupPresenter::GrantItem(ShopItemType _type) {
    auto* user = GlobalModel::UserState();
    auto* stage = GlobalModel::InGameState();
    // The type test must stay ahead of the choices below: both treat whatever is not A or B as C,
    // so another type would be paid as item C.
    if (!user || !stage || !IsStageItem(_type)) return;
    bool* collected = _type == ShopItemType::ITEM_A   ? &stage->isCollectedItemAFromAd
                      : _type == ShopItemType::ITEM_B ? &stage->isCollectedItemBFromAd
                                                      : &stage->isCollectedItemCFromAd;
    // The stage's item buttons offer each item once; a second grant in the same stage is never paid.
    if (*collected) return;
    *collected = true;
    switch (_type) {
        case ShopItemType::ITEM_A: user->SetItemA(user->ItemA() + 1); break;
        case ShopItemType::ITEM_B: user->SetItemB(user->ItemB() + 1); break;
        default: user->SetItemC(user->ItemC() + 1); break;
    }
}

void ItemAdPopupPresenter::ClosePopup() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::NONE);
}

}  // namespace App
