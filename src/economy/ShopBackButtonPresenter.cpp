/*
 * Turns a click on the button into the change to the stage-select page. The subscription is made
 * on each enable and ends when the component becomes inactive, so re-enabling never leaves two
 * handlers.
 */
#include "economy/ShopBackButtonPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/PageType.h"
#include "engine/Button.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void ShopBackButtonPresenter::OnEnable() {
    if (button) button->OnClickAsObservable().Subscribe([](const Rx::Unit&) { LeaveShop(); }).AddTo(this);
}

void ShopBackButtonPresenter::LeaveShop() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    app->SetCurrentPage(PageType::STAGE_SELECT);
    AnalyticsManager::OnEnterMain();
}

}  // namespace App
