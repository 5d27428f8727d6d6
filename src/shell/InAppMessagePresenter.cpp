/*
 * Runs a coroutine that walks through the due messages and waits on each card for a tap. It starts
 * when the app state notifies with IsIAMOpened set, and clears that flag when the list is done.
 * Taps come in through a subscription that just raises a counter, which the coroutine compares
 * with the value it noted for the card. Picture downloads answer by callback at their own pace, so
 * each carries the number of the card that asked for it.
 */
#include "shell/InAppMessagePresenter.h"

#include "config/InAppMessageModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "services/SoundManager.h"
#include "services/WebImageDownloadManager.h"

namespace App {

namespace {

constexpr Engine::Color kClear{1, 1, 1, 0};
constexpr Engine::Color kOpaque{1, 1, 1, 1};

}  // namespace

void InAppMessagePresenter::PrefetchPictures() {
    auto* downloader = WebImageDownloadManager::Instance();
    if (!downloader) return;
    for (const InAppMessageInfo& info : InAppMessageModel::GetInfoList())
        if (!info.url.empty()) downloader->Download(info.url, nullptr, nullptr);
}

void InAppMessagePresenter::OnEnable() {
    if (trigger)
        trigger->OnClickAsObservable().Subscribe([this](Rx::Unit) { ++triggerClicks; }).AddTo(this);
    if (auto* app = GlobalModel::AppState())
        app->AsObservable().Subscribe([this](AppState* state) { Follow(*state); }).AddTo(this);
}

void InAppMessagePresenter::OnDisable() {
    // The routine stops with the view; a sequence cut short starts afresh next time.
    seq.reset();
    running = false;
    shownId.reset();
}

void InAppMessagePresenter::Follow(AppState& state) {
    // A notification that comes while the cards are running is ignored, so a second sequence
    // cannot start over the first.
    if (!state.IsIAMOpened() || running) return;
    // With nothing due the sequence is over before StartRoutine returns.
    running = true;
    const Engine::RoutineId id = StartRoutine(CardSequence());
    // A sequence that ended inside StartRoutine has already cleared running; storing its id then
    // would leave seq naming a finished routine.
    if (running) seq = id;
}

Engine::Routine InAppMessagePresenter::CardSequence() {
    ShowAnchor(true);
    const std::vector<InAppMessageInfo> due = InAppMessageModel::GetValidInfoList();
    for (const InAppMessageInfo& info : due) {
        ShowCard(info);
        // Taps made before this point do not dismiss the card: if the counter stands at 3 here,
        // the wait ends when it reaches 4.
        const int64_t seen = triggerClicks;
        co_await Engine::WaitForInput([this, seen] { return triggerClicks > seen; });
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
        // Counted only after the tap, so a card cut short by disabling the view is not counted as
        // seen.
        InAppMessageModel::IncInAppMessageCount(info.id);
    }
    ShowAnchor(false);
    shownId.reset();
    // Makes the last card's number stale, so a picture still on its way is dropped once the
    // overlay is hidden.
    ++cardNumber;
    running = false;
    seq.reset();
    if (auto* app = GlobalModel::AppState()) app->SetIsIAMOpened(false);
}

void InAppMessagePresenter::ShowAnchor(bool shown) {
    if (anchor) anchor->SetActive(shown);
    if (animator) animator->SetBool("isOpened", shown);
}

void InAppMessagePresenter::ShowCard(const InAppMessageInfo& info) {
    shownId = info.id;
    const int64_t card = ++cardNumber;
    // The frame stays transparent until the download answers, so the previous card's picture never
    // stands beside the new title.
    if (webImage) {
        webImage->texture.reset();
        webImage->color = kClear;
    }
    if (textTitle) textTitle->SetText(StringTableModel::GetString(info.titleTextKey));
    if (textButton) textButton->SetText(StringTableModel::GetString(info.buttonTextKey));
    auto* downloader = WebImageDownloadManager::Instance();
    if (!downloader || !webImage) return;
    downloader->Download(
        info.url,
        [this, card, alive = std::weak_ptr<bool>(aliveToken)](const WebImage& picture) {
            // The token must be tested first: cardNumber belongs to the presenter and cannot be
            // read once that is gone.
            if (alive.expired() || card != cardNumber) return;
            webImage->texture = picture;
            webImage->color = kOpaque;
        },
        [this, card, alive = std::weak_ptr<bool>(aliveToken)](const std::string& error) {
            if (alive.expired() || card != cardNumber) return;
            webImage->texture.reset();
            webImage->color = kOpaque;
            Engine::Log::Error("[InAppMessagePresenter] " + error);
        });
}

}  // namespace App
