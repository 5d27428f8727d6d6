/*
 * Opens and closes the leaderboard screen and fills its rows, where a row's position in `rows` is
 * its world index. Clicks go through one shared wiring helper that plays the sound and then calls
 * Open or Close. The rows are read only in Open, so a score that changes while the screen is up
 * shows at the next opening.
 */
#include "shell/LeaderBoardPresenter.h"

#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/LeaderBoardUtils.h"
#include "services/SoundManager.h"

namespace App {

void LeaderBoardPresenter::OnEnable() {
    const auto onClick = [this](Engine::Button* button, void (LeaderBoardPresenter::*action)()) {
        if (!button) return;
        // The handler copies `this` and the member pointer, because the local helper is gone by
        // the time a click arrives.
        AddDisposable(button->OnClickAsObservable().Subscribe([this, action](const Rx::Unit&) {
            if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
            (this->*action)();
        }));
    };
    onClick(openButton, &LeaderBoardPresenter::Open);
    onClick(closeButton, &LeaderBoardPresenter::Close);
    onClick(dismissButton, &LeaderBoardPresenter::Close);
}

void LeaderBoardPresenter::Open() {
    // The rows are filled before the animator is told, so the screen never opens on old scores.
    Refresh();
    opened = true;
    if (animator) animator->SetBool("isOpened", true);
}

void LeaderBoardPresenter::Close() {
    opened = false;
    if (animator) animator->SetBool("isOpened", false);
}

void LeaderBoardPresenter::Refresh() {
    for (size_t world = 0; world < rows.size(); ++world) {
        const Row& row = rows[world];
        const auto index = static_cast<int32_t>(world);
        const auto board = LeaderBoardUtils::BoardName(index);
        if (row.nameText) {
            // With 3 worlds and 4 rows, rows 0 to 2 get localised world names, while row 3 falls
            // back to its board name, or to an empty text without a board.
            const bool named = index < WorldSettingModel::GetWorldCount();
            row.nameText->SetText(named ? StringTableModel::GetString(WorldSettingModel::GetWorldNameKey(index))
                                        : board.value_or(""));
        }
        if (!row.scoreText) continue;
        // A missing board and a board without a best score both end in the no-score text.
        const auto best = board ? LeaderBoardUtils::BestScore(*board) : std::nullopt;
        row.scoreText->SetText(best ? Engine::TextFormat::Format(StringTableModel::GetString(SCORE_TEXT_KEY), *best)
                                    : StringTableModel::GetString(NO_SCORE_TEXT_KEY));
    }
}

}  // namespace App
