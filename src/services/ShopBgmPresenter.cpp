/*
 * Follows the app state and turns it into start and stop calls for the main music, acting on
 * changes rather than on every state.
 */
#include "services/ShopBgmPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "services/SoundManager.h"

namespace App {

void ShopBgmPresenter::OnEnable() {
    gachaResultOpened.reset();
    App::AppState* app = GlobalModel::AppState();
    if (!app) return;
    app->AsObservable()
        .Subscribe([this](App::AppState* state) {
            if (state->CurrentPage() != PageType::SHOP) {
                gachaResultOpened.reset();
                return;
            }
            const bool opened = state->CurrentPopup() == MiniPopupType::GACHA_RESULT;
            // The empty value equals neither true nor false, so the first state on the shop page
            // acts; later ones do nothing until the popup opens or closes.
            if (gachaResultOpened == opened) return;
            gachaResultOpened = opened;
            auto* sound = SoundManager::Instance();
            if (!sound) return;
            if (opened)
                sound->StopSound(BGM_KEY);
            else
                sound->PlaySound(BGM_KEY);
        })
        .AddTo(this);
}

}  // namespace App
