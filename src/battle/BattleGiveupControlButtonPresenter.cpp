#include "battle/BattleGiveupControlButtonPresenter.h"

#include "battle/BattleButtonColors.h"
#include "battle/BattleManageModel.h"
#include "engine/Button.h"

namespace App {

void BattleGiveupControlButtonPresenter::OnEnable() {
    BattleButtonColors::Apply(colorTemplate, buttonCap, buttonBody, buttonText);
    if (!model || !button) return;
    AddDisposable(button->OnClickAsObservable().Subscribe(
        [this](const Rx::Unit&) { model->TransitionTo(BattleState::GAME_OVER); }));
}

}  // namespace App
