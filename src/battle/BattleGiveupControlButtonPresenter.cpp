#include "battle/BattleGiveupControlButtonPresenter.h"

#include "battle/BattleButtonColors.h"
#include "battle/BattleManageModel.h"
#include "engine/Button.h"

namespace App {

void BattleGiveupControlButtonPresenter::OnEnable() {
    BattleButtonColors::Apply(colorTemplate, buttonCap, buttonBody, buttonText);
    if (!model || !button) return;
    AddDisposable(button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) {
        if (model->CurrentState() != BattleState::GAME_OVER) model->TransitionTo(BattleState::GAME_OVER);
    }));
}

void BattleGiveupControlButtonPresenter::Update() {
    // A battle that is over cannot be given up again; the button says so by taking no taps.
    if (model && button) button->interactable = model->CurrentState() != BattleState::GAME_OVER;
}

}  // namespace App
