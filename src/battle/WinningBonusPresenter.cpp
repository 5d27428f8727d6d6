/*
 * Runs a timed sequence on enable: after 2.5 seconds it checks the last-win flag and shows the
 * banner, then 1.5 seconds later it triggers the bonus, hides the banner and clears the flag.
 */
#include "battle/WinningBonusPresenter.h"

#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "services/SoundManager.h"

namespace App {

namespace {

void PlaySound(const char* key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

}  // namespace

void WinningBonusPresenter::OnEnable() {
    StartRoutine(Grant());
}

void WinningBonusPresenter::OnDisable() {
    // Leaving the board page before the tile was paid keeps the bonus for the next opening.
    if (anchor) anchor->SetActive(false);
}

Engine::Routine WinningBonusPresenter::Grant() {
    co_await Engine::WaitSeconds{SHOW_DELAY_SECONDS};
    auto* user = GlobalModel::UserState();
    if (!user || !user->IsLastGameWin()) co_return;
    PlaySound("SFX_ITEM_C_CONSUME");
    if (anchor) anchor->SetActive(true);

    co_await Engine::WaitSeconds{GRANT_DELAY_SECONDS};
    if (auto* inGame = GlobalModel::InGameState()) inGame->InjectRnadomDiceInfomation();
    PlaySound("SFX_ITEM_A_CONSUME");
    if (anchor) anchor->SetActive(false);
    // Cleared last, so a sequence that ends during either wait leaves the flag set and the next
    // opening starts from the beginning.
    user->SetIsLastGameWin(false);
}

}  // namespace App
