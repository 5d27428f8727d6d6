/*
 * Shows a live item count and turns a click into the use of one item. ConsumeItem checks that the
 * models exist, applies the item's effect to the dice table or the hero, lowers the count in the
 * user state and saves the inventory. With a count of zero it hands over to OfferItemAd, which
 * either refuses with a toast or places an offer in the app state and opens the popup. The click
 * path does not write the label; that follows the user state through the subscription.
 */
#include "stage/ItemButtonPresenter.h"

#include <any>
#include <string>
#include <tuple>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "core/GameSaves.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "services/VibeUtils.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace App {

namespace {

void Play(const char* key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

// Runs on the dice table, not on the button, so the new dice still arrive when the button's view goes
// away within the two frames and the spent item is never lost.
Engine::Routine RefillOneOfEachFace(DiceTableModel* table) {
    co_await Engine::WaitFrames{ItemButtonPresenter::ITEM_C_REFILL_FRAMES};
    for (int32_t face = 1; face <= 6; ++face) table->AddDice(face, false);
}

// Each item reads its own flag from the stage state, so a collected ad for one item does not block
// the offer for another.
bool IsCollectedFromAd(const InGameState& stage, ShopItemType type) {
    switch (type) {
        case ShopItemType::ITEM_A: return stage.isCollectedItemAFromAd;
        case ShopItemType::ITEM_B: return stage.isCollectedItemBFromAd;
        case ShopItemType::ITEM_C: return stage.isCollectedItemCFromAd;
        default: return false;
    }
}

}  // namespace

// A missing user state also reads as 0, so callers cannot tell it from an empty stock.
int32_t ItemButtonPresenter::ItemCount(ShopItemType _type) {
    auto* user = GlobalModel::UserState();
    if (!user) return 0;
    switch (_type) {
        case ShopItemType::ITEM_A: return user->ItemA();
        case ShopItemType::ITEM_B: return user->ItemB();
        case ShopItemType::ITEM_C: return user->ItemC();
        default: return 0;
    }
}

void ItemButtonPresenter::OnEnable() {
    if (auto* user = GlobalModel::UserState(); user && textMesh) {
        // The user state emits for other changes too; DistinctUntilChanged keeps those from
        // rewriting the label. The item type is read at each emission, not once at subscription.
        user->AsObservable()
            .Select([this](UserState*) { return ItemCount(type); })
            .DistinctUntilChanged()
            .Subscribe([this](int32_t count) { textMesh->SetText(std::to_string(count)); })
            .AddTo(this);
    }
    if (button) {
        button->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) {
                Play("SFX_COMMON_BUTTON");
                ConsumeItem(type);
            })
            .AddTo(this);
    }
}

// In the switch, return ends a finished use or a refusal, while break means that none of the item
// is left and leads to the ad offer at the bottom. The models are checked before anything is
// charged, so a click without a dice table or hero costs nothing.
void ItemButtonPresenter::ConsumeItem(ShopItemType _type) {
    auto* user = GlobalModel::UserState();
    auto* stage = GlobalModel::InGameState();
    if (!user || !stage || !stage->DiceTable || !stage->InGameUser) return;
    DiceTableModel& table = *stage->DiceTable;
    InGameUserModel& hero = *stage->InGameUser;

    switch (_type) {
        case ShopItemType::ITEM_A:
            // Tested before the count, so a player with a full table and no item A gets the toast
            // and not the ad offer.
            if (table.IsFullTable()) {
                BoardViewUtils::Refuse("TIP_TOAST_TEXT_ITEM_A_CONDITION");
                return;
            }
            if (user->ItemA() <= 0) break;
            Play("SFX_ITEM_A_CONSUME");
            user->SetItemA(user->ItemA() - 1);
            // The first argument is the face, as in the refill routine above, so item A brings a
            // six.
            table.AddDice(6, true);
            GameSaves::Current().SaveInventoryState();
            return;
        case ShopItemType::ITEM_B:
            if (user->ItemB() <= 0) break;
            Play("SFX_ITEM_B_CONSUME");
            // Adds MAX_HP on top of the current value instead of setting the hero to MAX_HP; any
            // cap on the sum is up to SetHp.
            hero.SetHp(hero.Hp() + InGameUserModel::MAX_HP);
            hero.SetLevel(hero.Level() + 1);
            user->SetItemB(user->ItemB() - 1);
            GameSaves::Current().SaveInventoryState();
            return;
        case ShopItemType::ITEM_C:
            if (user->ItemC() <= 0) break;
            Play("SFX_ITEM_C_CONSUME");
            user->SetItemC(user->ItemC() - 1);
            table.CleenUpTable();
            // The lowered count is saved before the refill is started, so the save does not wait
            // for the new dice.
            GameSaves::Current().SaveInventoryState();
            table.StartRoutine(RefillOneOfEachFace(&table));
            return;
        default:
            return;
    }
    OfferItemAd(_type);
}

void ItemButtonPresenter::OfferItemAd(ShopItemType _type) {
    auto* stage = GlobalModel::InGameState();
    auto* app = GlobalModel::AppState();
    if (stage && IsCollectedFromAd(*stage, _type)) {
        BoardViewUtils::Refuse("TIP_TOAST_TEXT_ITEM_AD_REJECT");
        return;
    }
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::ITEM_AD);
    if (app) {
        // The offer is stored before the popup is switched on, so whatever reacts to
        // SetCurrentPopup already finds its data in place.
        app->SetPopupData(std::make_tuple(_type, ITEM_AD_PRICE_TYPE, ITEM_AD_PRICE_AMOUNT, ITEM_AD_AMOUNT));
        app->SetCurrentPopup(MiniPopupType::ITEM_AD);
    }
    Mirel_Utils::VibeUtils::Vibrate();
}

}  // namespace App
