/*
 * Forwards each accepted click on the wired button to SignInManager::AnonymousLogin, looking the
 * manager up afresh at every click; without a manager the click does nothing.
 */
#include "persistence/GuestLoginButtonPresenter.h"

#include "engine/Button.h"
#include "persistence/SignInManager.h"

namespace App {

void GuestLoginButtonPresenter::OnEnable() {
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([](Rx::Unit) {
            auto* manager = SignInManager::Instance();
            if (!manager || manager->isPending) return;
            manager->AnonymousLogin();
        })
        .AddTo(this);
}

}  // namespace App
