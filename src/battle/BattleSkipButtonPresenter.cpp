/*
 * Enabling the control locks its button and starts two independent routines, one driving the label
 * and one opening the button. A click only sets a flag on the model, and only while the model
 * allows skipping. Update watches the battle and, once it has ended, stops both routines and locks
 * the button until the next enable.
 */
#include "battle/BattleSkipButtonPresenter.h"

#include "battle/BattleButtonColors.h"
#include "battle/BattleManageModel.h"
#include "battle/BattleManagePresenter.h"
#include "config/StringTableModel.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

void BattleSkipButtonPresenter::OnEnable() {
    BattleButtonColors::Apply(colorTemplate, buttonCap, buttonBody, textMesh);
    lockedByEnd = false;
    if (button) {
        button->interactable = false;
        AddDisposable(button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) {
            if (model && model->isSkipEnable) model->battleSkipTriggered = true;
        }));
    }
    StartRoutine(Countdown());
    StartRoutine(Unlock());
}

void BattleSkipButtonPresenter::Update() {
    if (!lockedByEnd && battle && battle->IsBattleEnded()) LockForEnd();
}

bool BattleSkipButtonPresenter::UpdateNeedsEveryFrame() const {
    // The same test as in Update; LockForEnd sets lockedByEnd, so this turns false again once the
    // end is handled.
    return !lockedByEnd && battle && battle->IsBattleEnded();
}

void BattleSkipButtonPresenter::LockForEnd() {
    lockedByEnd = true;
    // Neither the countdown nor the unlock may run on over the result.
    StopAllRoutines();
    // Unlock has already opened the button when the battle ends after LOCK_SECONDS.
    if (button) button->interactable = false;
    if (textMesh) textMesh->SetText(StringTableModel::GetString(stringTableKey2));
    if (buttonCap) buttonCap->color.a = 0.5f;
    if (textMesh) textMesh->color.a = 0.6f;
}

Engine::Routine BattleSkipButtonPresenter::Countdown() {
    auto show = [this](int32_t seconds) {
        if (textMesh)
            textMesh->SetText(Engine::TextFormat::Format(StringTableModel::GetString(stringTableKey), seconds));
    };
    // 3 shows for the first three seconds, then one number a second down to 0.
    show(3);
    co_await Engine::WaitSeconds{2};
    // Counted from the start, 3 is set again at second 2, then 2 at 3, 1 at 4 and 0 at 5; the
    // plain label follows at 6.
    for (int32_t seconds = 3; seconds >= 0; --seconds) {
        show(seconds);
        co_await Engine::WaitSeconds{1};
    }
    if (textMesh) textMesh->SetText(StringTableModel::GetString(stringTableKey2));
}

Engine::Routine BattleSkipButtonPresenter::Unlock() {
    co_await Engine::WaitSeconds{LOCK_SECONDS};
    if (model) model->isSkipEnable = true;
    if (button) button->interactable = true;
}

}  // namespace App
