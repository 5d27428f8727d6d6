#include "stage/RollButtonPresenter.h"

#include <stdexcept>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/PageType.h"
#include "services/SoundManager.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/RollButtonElementView.h"

namespace App {

void RollButtonPresenter::OnEnable() {
    auto* state = GlobalModel::InGameState();
    if (!state) throw std::logic_error("[RollButtonPresenter] no InGameState in the scene");
    if (!buttonView) throw std::logic_error("[RollButtonPresenter] no buttonView wired on " + gameObject().name());

    state->AsObservable()
        .Subscribe([this](const auto& stage) {
            if (stage->InGameUser) buttonView->UpdateView(stage->InGameUser->RemainingCount());
        })
        .AddTo(this);

    buttonView->AsEventObservable()
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { OnRollClicked(); })
        .AddTo(this);
}

void RollButtonPresenter::OnRollClicked() {
    auto* state = GlobalModel::InGameState();
    if (!state || !state->InGameUser || !state->DiceTable) return;
    InGameUserModel& hero = *state->InGameUser;
    if (hero.RemainingCount() <= 0) {
        if (auto* app = GlobalModel::AppState()) app->SetCurrentPage(PageType::INGAME_BATTLE);
        return;
    }
    // A roll is spent even when every die was still free.
    state->DiceTable->GenerateNewTable();
    hero.SetRemainingCount(hero.RemainingCount() - 1);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_DICE_ROLL");
}

}  // namespace App
