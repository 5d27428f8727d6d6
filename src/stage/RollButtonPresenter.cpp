/*
 * Connects the roll button to the stage state in both directions. Each emission of the state
 * refreshes the count and the idle look, and each click that passes the throttle either rolls the
 * dice and spends a roll or moves on to the battle page.
 */
#include "stage/RollButtonPresenter.h"

#include <algorithm>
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
    // The callbacks below use buttonView without a check, so a missing one is refused here.
    if (!buttonView) throw std::logic_error("[RollButtonPresenter] no buttonView wired on " + gameObject().name());

    state->AsObservable()
        .Subscribe([this](const auto& stage) {
            if (!stage->InGameUser) return;
            const int32_t remaining = stage->InGameUser->RemainingCount();
            buttonView->UpdateView(remaining);
            // The roll itself still costs a roll with every die free; the button only says so.
            const bool allFree = stage->DiceTable && std::none_of(stage->DiceTable->diceList.begin(),
                                                                  stage->DiceTable->diceList.end(),
                                                                  [](const DiceInfo& d) { return d.isConsumed; });
            // With no roll left the idle look stays off, since the button then starts the battle.
            // none_of is true for an empty list, so a table without dice also counts as all free.
            buttonView->ShowRollChangesNothing(remaining > 0 && allFree);
        })
        .AddTo(this);

    // The first click passes and opens a window of 0.2 s in which others are dropped, so a quick
    // double tap does not spend two rolls.
    buttonView->AsEventObservable()
        .ThrottleFirst(CLICK_THROTTLE_SECONDS)
        .Subscribe([this](const Rx::Unit&) { OnRollClicked(); })
        .AddTo(this);
}

void RollButtonPresenter::OnRollClicked() {
    auto* state = GlobalModel::InGameState();
    if (!state || !state->InGameUser || !state->DiceTable) return;
    InGameUserModel& hero = *state->InGameUser;
    // Tested before the roll, so the click that takes the count from 1 to 0 still rolls, and it
    // takes a further click to open the battle.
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
