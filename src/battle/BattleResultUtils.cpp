/*
 * Carries out the two ways off the battle page. Both first check that the battle page is still the
 * current one and, when they go ahead, change the page within the same call, which turns a
 * repeated click into a no-op. EnterStage also needs the user and in-game states, and sets up the
 * stage before it takes the heart and counts the try.
 */
#include "battle/BattleResultUtils.h"

#include <any>
#include <cstddef>
#include <vector>

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "core/GameSaves.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "services/VibeUtils.h"

namespace App {

namespace {

void PlaySound(const char* key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

bool OnBattlePage(const AppState* app) {
    return app && app->CurrentPage() == PageType::INGAME_BATTLE;
}

}  // namespace

bool BattleResultUtils::EnterStage(bool isNextStage) {
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    auto* inGame = GlobalModel::InGameState();
    if (!OnBattlePage(app) || !user || !inGame) return false;

    // The page is left unchanged here, so the same button works again once the player has a heart.
    if (user->Heart() <= 0) {
        Mirel_Utils::VibeUtils::Vibrate();
        AnalyticsManager::OnOpenMiniPopup(MiniPopupType::HEART);
        app->SetPopupData({});
        app->SetCurrentPopup(MiniPopupType::HEART);
        return false;
    }

    PlaySound("SFX_COMMON_BUTTON");
    if (isNextStage) AnalyticsManager::OnClickNextStageButton();
    app->SetCurrentPage(PageType::INGMAE_BOARD);
    const int32_t world = app->FocusedWorld();
    const auto& stages = user->StageCountList();
    // A world without a saved count starts at stage 0.
    const int32_t stage = static_cast<size_t>(world) < stages.size() ? stages[static_cast<size_t>(world)] : 0;
    inGame->StageSetting(world, stage);
    inGame->SetupAllModels(*user);
    user->SetHeart(user->Heart() - 1);
    // A world beyond the saved counts gets its own count rather than losing the try.
    std::vector<int64_t> tries = user->TryCount();
    // With counts {4, 1} and world 2, the list grows to {4, 1, 0} and the increment makes it {4,
    // 1, 1}.
    if (tries.size() <= static_cast<size_t>(world)) tries.resize(static_cast<size_t>(world) + 1, 0);
    ++tries[static_cast<size_t>(world)];
    user->SetTryCount(tries);
    GameSaves::Current().SaveTryCount();
    AnalyticsManager::OnEnterGame(world, stage);
    return true;
}

bool BattleResultUtils::BackToLobby(bool isFromVictory) {
    auto* app = GlobalModel::AppState();
    if (!OnBattlePage(app)) return false;
    PlaySound("SFX_COMMON_BUTTON");
    if (isFromVictory) AnalyticsManager::OnClickBack2MainButton();
    app->SetCurrentPage(PageType::STAGE_SELECT);
    AnalyticsManager::OnEnterMain();
    return true;
}

}  // namespace App
