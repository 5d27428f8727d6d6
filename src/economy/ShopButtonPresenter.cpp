#include "economy/ShopButtonPresenter.h"

#include <any>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/PageType.h"
#include "engine/Button.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void ShopButtonPresenter::OnEnable() {
    if (button) button->OnClickAsObservable().Subscribe([](const Rx::Unit&) { EnterShop(); }).AddTo(this);
}

void ShopButtonPresenter::EnterShop() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_ENTER_SHOP");
    // A popup that led here (the diamond popup) gives way to the page.
    app->SetPopupData(std::any());
    app->SetCurrentPopup(MiniPopupType::NONE);
    app->SetCurrentPage(PageType::SHOP);
    AnalyticsManager::OnEnterShop();
}

}  // namespace App
