/*
 * Works by polling: each Update renews the race first, then looks for a new showing of the page,
 * then refreshes the countdown, so the later steps read the record as renewal left it. Popups open
 * along two paths, a click that acts at once and a delayed routine that checks the page and
 * current popup again after its wait.
 */
#include "economy/DailyRaceButtonPresenter.h"

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GameSaves.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "economy/DailyRacePopupPresenter.h"
#include "economy/model/DailyRaceCalendar.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

void DailyRaceButtonPresenter::OnEnable() {
    format = StringTableModel::GetString("TEXT_DAILY_RACE_BUTTON_REMAIN_TIME");
    shownNow = -1;
    StringTableModel::AsObservable()
        .Subscribe([this](const std::string&) {
            format = StringTableModel::GetString("TEXT_DAILY_RACE_BUTTON_REMAIN_TIME");
            // Resetting the remembered second makes the next Update rewrite the label with the new
            // format, even within the same second.
            shownNow = -1;
        })
        .AddTo(this);
    if (button) button->OnClickAsObservable().Subscribe([](const Rx::Unit&) { OpenPopup(); }).AddTo(this);
}

void DailyRaceButtonPresenter::OpenIfTriggered() {
    // The page's views stay awake while other pages show, so the button looks for each new showing of
    // its page rather than for its own activation.
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (!app || !user || !user->initialized) return;
    const bool shown = app->CurrentPage() == PageType::STAGE_SELECT;
    const bool newlyShown = shown && !pageShown;
    // Recorded before the trigger is tested, so a trigger set while the page is already showing
    // waits for the next showing.
    pageShown = shown;
    if (!newlyShown || !app->dailyRaceTriggered) return;
    const auto steps = DailyRacePopupPresenter::StepList();
    // Progress equal to the last step still opens the popup: with a last step of 10, progress 10
    // passes and 11 returns, leaving the trigger set.
    if (steps.empty() || steps.back() < user->DailyRace().currentProgress) return;
    // Cleared before the wait, so leaving the page during the delay uses up this opening.
    app->dailyRaceTriggered = false;
    StartRoutine(OpenLater());
}

Engine::Routine DailyRaceButtonPresenter::OpenLater() {
    co_await Engine::WaitSeconds{AUTO_OPEN_DELAY_SECONDS};
    auto* app = GlobalModel::AppState();
    if (app && app->CurrentPage() != PageType::STAGE_SELECT) co_return;
    // Another popup the player opened meanwhile is not taken away.
    if (app && app->CurrentPopup() == MiniPopupType::NONE) app->SetCurrentPopup(MiniPopupType::DAILY_RACE);
}

void DailyRaceButtonPresenter::Update() {
    RenewIfNeeded();
    OpenIfTriggered();
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app || !timerText) return;
    const int64_t now = app->GetCurrentTimeStamp();
    const int64_t end = DailyRaceCalendar::StartOfNextDay(user->DailyRace().publishDate);
    if (now == shownNow && end == shownEnd) return;
    shownNow = now;
    shownEnd = end;
    timerText->SetText(Engine::TextFormat::Format(format, DailyRaceCalendar::FormatRemaining(end - now)));
}

void DailyRaceButtonPresenter::RenewIfNeeded() {
    auto* user = GlobalModel::UserState();
    auto* app = GlobalModel::AppState();
    if (!user || !app || !user->initialized) return;
    // Read before RenewDailyRace, since publishDate may differ afterwards.
    const bool neverBegun = user->DailyRace().publishDate < 0;
    if (!user->RenewDailyRace()) return;
    if (!neverBegun) GameSaves::Current().SaveUserState();
}

// Unlike the delayed opening, a click replaces whatever popup is current, and it alone plays the
// sound and reports the opening.
void DailyRaceButtonPresenter::OpenPopup() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::DAILY_RACE);
    app->SetCurrentPopup(MiniPopupType::DAILY_RACE);
}

}  // namespace App
