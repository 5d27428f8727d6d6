/*
 * Fills the defeat popup's texts and connects its two buttons on enable, then leaves the reveal to
 * the delayed Appear routine. OnDisable takes the reveal back, and both clicks are passed on to
 * BattleResultUtils.
 */
#include "battle/DefeatPopupPresenter.h"

#include "battle/BattleResultUtils.h"
#include "config/StringTableModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace App {

void DefeatPopupPresenter::OnEnable() {
    if (popupTitleTextMesh)
        popupTitleTextMesh->SetText(StringTableModel::GetString("BATTLE_TEXT_DEFEAT_TITLE"));
    if (backToLobbyButtonTextMesh)
        backToLobbyButtonTextMesh->SetText(StringTableModel::GetString("BATTLE_TEXT_DEFEAT_BACK_TO_LOBBY"));
    if (retryButtonTextMesh)
        retryButtonTextMesh->SetText(StringTableModel::GetString("BATTLE_TEXT_DEFEAT_RETRY"));

    if (backToLobbyButton)
        backToLobbyButton->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) { OnClickBackToLobby(); })
            .AddTo(this);
    if (retryButton)
        retryButton->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClickRetry(); }).AddTo(this);
    StartRoutine(Appear());
}

// Undoes what Appear set, so the next enabling starts hidden and waits out the delay again.
void DefeatPopupPresenter::OnDisable() {
    if (animator) animator->SetBool(ACTIVE_KEY, false);
    if (background) background->SetActive(false);
}

Engine::Routine DefeatPopupPresenter::Appear() {
    co_await Engine::WaitSeconds{APPEAR_DELAY_SECONDS};
    if (animator) animator->SetBool(ACTIVE_KEY, true);
    if (background) background->SetActive(true);
}

void DefeatPopupPresenter::OnClickBackToLobby() {
    BattleResultUtils::BackToLobby(false);
}

void DefeatPopupPresenter::OnClickRetry() {
    // False only leaves out the next-stage click report; EnterStage picks the stage from the
    // user's saved count either way, so an unchanged count means the same stage.
    BattleResultUtils::EnterStage(false);
}

}  // namespace App
