/*
 * Drives the splash page from two sides: subscriptions to the readiness flags set the stage text
 * as start-up advances, and Update polls what has no subscription here, namely the stop reason,
 * the configuration notice and the clock's request count. ShowStage stores the raw stage text,
 * while DisplayText decides what the label really shows. A tap leaves the page only when all
 * states are clear.
 */
#include "persistence/SplashButtonPresenter.h"

#include <string>
#include <utility>

#include "persistence/RemoteConfigFetchStep.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "persistence/GlobalModelPresenter.h"
#include "services/AnalyticsManager.h"

namespace App {

void SplashButtonPresenter::OnEnable() {
    ShowStage(TEXT_CHECK_CONNECTION);
    if (auto* ready = GlobalModel::AppPreSetupState()) {
        // Subscribed in stage order, so at activation the latest stage already reached has the last word.
        const std::pair<const Rx::ReactiveProperty<bool>*, const char*> stages[] = {
            {&ready->isGameReady, TEXT_AFTER_GAME_READY},
            {&ready->isPurchasedReady, TEXT_AFTER_PURCHASE_READY},
            {&ready->isRemoteConfigReady, TEXT_AFTER_REMOTE_CONFIG_READY},
            {&ready->isGameServiceReady, TEXT_AFTER_GAME_SERVICE_READY},
            {&ready->isSaveDataReady, TEXT_AFTER_SAVE_DATA_READY},
            {&ready->needUpdate, TEXT_NEED_UPDATE},
        };
        for (const auto& [property, text] : stages) {
            // The text = text capture is needed because C++17 lambdas can't capture a structured
            // binding by name. False values are ignored, so a flag that drops keeps the last text.
            property->Subscribe([this, text = text](const bool& value) {
                    if (value) ShowStage(text);
                })
                .AddTo(this);
        }
    }
    if (button) button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClick(); }).AddTo(this);
}

void SplashButtonPresenter::Update() {
    auto* ready = GlobalModel::AppPreSetupState();
    const bool clear = ready && ready->IsAllStateClear();
    if (touchToStartObject) touchToStartObject->SetActive(clear);
    if (loadingTextObject) loadingTextObject->SetActive(!clear);
    if (startUp && !startUp->StopReason().empty()) {
        const auto& steps = startUp->EnteredSteps();
        // The last step entered is the one that stopped; if it was loading the saves, the player
        // gets the message about them.
        const bool savesFailed = !steps.empty() && steps.back() == LoadingState::LOAD_SAVE_DATA;
        const char* text = savesFailed ? TEXT_SAVES_UNREADABLE : TEXT_START_UP_STOPPED;
        if (stageText != text) ShowStage(text);
    }
    const RemoteConfigFetchStep* fetch = startUp ? startUp->fetchStep : nullptr;
    // Without a fetch step the reference points at noticeText itself, so the comparison below
    // finds no change and the current notice stays.
    const std::string& notice = fetch ? fetch->Notice() : noticeText;
    if (notice != noticeText) ShowNotice(notice);
    if (label) {
        // A text without markup reads as written: no need to work out what a reader sees.
        std::string shown = DisplayText();
        // The label is compared again here because DisplayText can change with the clock's request
        // count while stageText stays the same.
        const std::string& written = label->text();
        const bool same = written.find('<') == std::string::npos ? written == shown : label->PlainText() == shown;
        if (!same) label->SetText(std::move(shown));
    }
}

void SplashButtonPresenter::ShowStage(const std::string& text) {
    stageText = text;
    if (label) label->SetText(DisplayText());
}

std::string SplashButtonPresenter::DisplayText() const {
    // With a count of 0 or 1 the first stage reads TEXT_STARTING; from 2 on, the connection hint
    // appears. Without a startUp there is no count, so the hint shows at once.
    const bool clockFailed = !startUp || startUp->TimeStampRequestCount() > 1;
    return stageText == TEXT_CHECK_CONNECTION && !clockFailed ? TEXT_STARTING : stageText;
}

void SplashButtonPresenter::ShowNotice(const std::string& text) {
    // Stored even when both widgets are null, otherwise Update would see a difference on every
    // run.
    noticeText = text;
    if (noticeLabel) noticeLabel->SetText(text);
    if (noticeObject) noticeObject->SetActive(!text.empty());
}

void SplashButtonPresenter::OnClick() {
    auto* ready = GlobalModel::AppPreSetupState();
    auto* app = GlobalModel::AppState();
    // Checked at the moment of the tap, since the button is subscribed from OnEnable on, before
    // start-up has finished.
    if (!ready || !app || !ready->IsAllStateClear()) return;
    app->SetCurrentPage(PageType::STAGE_SELECT);
    AnalyticsManager::OnEnterMain();
    AnalyticsManager::OnFirstHeartCount();
    app->SetIsIAMOpened(true);
}

}  // namespace App
