/*
 * Keeps the enter button usable only while the focused world is open, and handles the click.
 * OnClickEnter reads its conditions once, then either starts the stage, spending a heart and
 * counting the try, or answers what is missing.
 */
#include "stage/EnterGameButtonPresenter.h"

#include <any>
#include <cstddef>
#include <vector>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "core/GameSaves.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "services/VibeUtils.h"
#include "stage/BoardViewUtils.h"

namespace App {

void EnterGameButtonPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app || !button) return;
    app->AsObservable()
        .Subscribe([this](AppState* state) {
            auto* user = GlobalModel::UserState();
            // Without a user state the button is disabled as well.
            button->interactable = user && user->IsWorldOpened(state->FocusedWorld());
        })
        .AddTo(this);
    button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClickEnter(); }).AddTo(this);
}

void EnterGameButtonPresenter::OnClickEnter() {
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    auto* inGame = GlobalModel::InGameState();
    if (!app || !user || app->CurrentPage() != PageType::STAGE_SELECT) return;

    const int32_t world = app->FocusedWorld();
    // Both answers are taken before anything is spent, so entering with the last heart does not also
    // open the heart popup.
    const bool opened = user->IsWorldOpened(world);
    const bool hasHeart = user->Heart() > 0;

    // When only the stage's state is absent, the click does nothing: neither answer below applies.
    if (opened && hasHeart && inGame) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
        app->SetCurrentPage(PageType::INGMAE_BOARD);
        const auto& stages = user->StageCountList();
        // A world outside the list starts at stage 0: with counts for three worlds, world 3 gets
        // 0.
        const int32_t stage = world >= 0 && static_cast<size_t>(world) < stages.size() ? stages[world] : 0;
        inGame->StageSetting(world, stage);
        inGame->SetupAllModels(*user);
        user->SetHeart(user->Heart() - 1);
        // A world beyond the saved counts gets its own count rather than losing the try.
        std::vector<int64_t> tries = user->TryCount();
        // With counts for worlds 0 and 1, entering world 3 grows the list to four entries; entry 2
        // stays 0 and entry 3 becomes 1.
        if (tries.size() <= static_cast<size_t>(world)) tries.resize(world + 1, 0);
        ++tries[world];
        // The list raised above is a local copy, so it is handed back before SaveTryCount, which
        // takes no list of its own.
        user->SetTryCount(tries);
        GameSaves::Current().SaveTryCount();
        AnalyticsManager::OnEnterGame(world, stage);
    }
    // Tested apart from the heart check, so a locked world with no hearts left gives both the
    // toast and the popup.
    if (!opened) {
        BoardViewUtils::Refuse("TIP_TOAST_TEXT_WORLD_IS_LOCKED");
    }
    if (!hasHeart) {
        Mirel_Utils::VibeUtils::Vibrate();
        AnalyticsManager::OnOpenMiniPopup(MiniPopupType::HEART);
        app->SetPopupData({});
        app->SetCurrentPopup(MiniPopupType::HEART);
    }
}

}  // namespace App
