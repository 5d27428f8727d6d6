/*
 * Turns the app's current page into the active state of two object lists, through a subscription
 * made on enable.
 */
#include "battle/BattlePagePresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/PageType.h"
#include "engine/GameObject.h"

namespace App {

void BattlePagePresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) {
        Show(false);
        return;
    }
    app->AsObservable()
        .Subscribe([this](AppState* state) { Show(state->CurrentPage() == PageType::INGAME_BATTLE); })
        .AddTo(this);
}

void BattlePagePresenter::Show(bool shown) {
    // Objects already in the wanted state are skipped, so a repeated notification does not
    // activate them again.
    for (auto* object : contentObjects)
        if (object && object->activeSelf() != shown) object->SetActive(shown);
    if (shown) return;
    for (auto* object : popupObjects)
        if (object && object->activeSelf()) object->SetActive(false);
}

}  // namespace App
