/*
 * Connects the button's tap to OnClick, which plays the click sound, makes the inventory the
 * current page and reports the visit.
 */
#include "artifacts/InventoryButtonPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void InventoryButtonPresenter::OnEnable() {
    if (button) button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClick(); }).AddTo(this);
}

void InventoryButtonPresenter::OnClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    if (auto* app = GlobalModel::AppState()) app->SetCurrentPage(PageType::INVENTORY);
    // Reported even when there is no app state to switch.
    AnalyticsManager::OnEnterInventory();
}

}  // namespace App
