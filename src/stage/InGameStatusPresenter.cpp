/*
 * Redraws the status bar from the stage's hero on state notifications and animates values that
 * changed. Show compares each value with the one remembered from its previous run; OnEnable clears
 * those before subscribing.
 */
#include "stage/InGameStatusPresenter.h"

#include <stdexcept>

#include "shell/common/HpElementView.h"
#include "shell/common/LevelElementView.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "shell/common/CreditElementView.h"
#include "shell/common/StageNameElementView.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void InGameStatusPresenter::OnEnable() {
    auto* state = GlobalModel::InGameState();
    if (!state) throw std::logic_error("[InGameStatusPresenter] no InGameState in the scene");
    // Whatever was shown before the bar was hidden is no reference for the next value.
    shownHp.reset();
    shownLevel.reset();
    shownCredit.reset();
    state->AsObservable().Subscribe([this](const auto& stage) { Show(*stage); }).AddTo(this);
}

void InGameStatusPresenter::Show(const InGameState& state) {
    const InGameUserModel* hero = state.InGameUser;
    // Without a hero, the bar and the remembered values stay as they are.
    if (!hero) return;
    if (nameView) nameView->UpdateView(hero->Stage());

    const int32_t hp = hero->Hp();
    if (hpView) {
        hpView->UpdateView(hp);
        if (shownHp && *shownHp != hp) hpView->TriggerDamming();
    }
    // Stored after the comparison; stored before it, the two would always be equal and nothing
    // would animate.
    shownHp = hp;

    const int32_t level = hero->Level();
    if (levelView) {
        levelView->UpdateView(level);
        if (shownLevel && level > *shownLevel) levelView->TriggerDamming();
    }
    shownLevel = level;

    const int32_t credit = hero->Credit();
    if (creditView) {
        creditView->UpdateView(credit);
        // Spending from 50 to 30 is shown without motion, but 30 becomes the new reference, so 35
        // animates next.
        if (shownCredit && credit > *shownCredit) creditView->TriggerDamming();
    }
    shownCredit = credit;
}

}  // namespace App
