#include "artifacts/GachaConsumePresenter.h"

#include "artifacts/GachaOdds.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"

namespace App {

bool GachaConsumePresenter::HasDrawableTicket() {
    const auto* user = GlobalModel::UserState();
    if (!user) return false;
    return (user->ItemGachaGold() > 0 && GachaOdds::CanDraw(1)) ||
           (user->ItemGachaSilver() > 0 && GachaOdds::CanDraw(0));
}

void GachaConsumePresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (!app || !user) return;
    const auto open = [app] {
        if (app->CurrentPopup() == MiniPopupType::NONE && HasDrawableTicket())
            app->SetCurrentPopup(MiniPopupType::GACHA_RESULT);
    };
    // Every notification is looked at, not only changes of the popup: opening from the first one happens
    // before this subscription hears its own change, and a change filter would then take the next close
    // for no change at all. Opening is harmless to repeat, as it only acts while no popup is open.
    app->AsObservable().Subscribe([open](AppState*) { open(); }).AddTo(this);
    // Tickets bought while no popup stands open (the shop's result popups close first) start the draw too.
    user->AsObservable().Subscribe([open](UserState*) { open(); }).AddTo(this);
}

}  // namespace App
