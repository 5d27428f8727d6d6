/*
 * Mirrors the rating service's state on screen by polling it in Update. A request opens the dialog
 * only after a calm delay, timed by calmUntil, and the texts are filled in at that moment. A
 * button merely passes the choice to the service; the dialog closes in Update once the service no
 * longer reports a request.
 */
#include "app/RatingDialogOverlay.h"

#include <limits>

#include "app/KeyBindings.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "platform/InGameRatingDialog.h"
#include "platform/RatingDialog.h"

namespace App {

namespace {

Engine::Label* CaptionOf(Engine::Button* button) {
    return button ? button->gameObject().GetComponentInChildren<Engine::Label>(true) : nullptr;
}

}  // namespace

void RatingDialogOverlay::OnEnable() {
    // The cast gives null when another kind of rating dialog is registered; no request is then
    // seen here.
    dialog = std::dynamic_pointer_cast<Platform::InGameRatingDialog>(scene().services().GetShared<Platform::RatingDialog>());
    const auto choose = [this](Engine::Button* button, Platform::RatingAction action) {
        if (!button) return;
        AddDisposable(button->OnClickAsObservable().Subscribe([this, action](const Rx::Unit&) {
            if (dialog) dialog->Choose(action);
        }));
    };
    choose(rateButton, Platform::RatingAction::RATE);
    choose(postponeButton, Platform::RatingAction::POSTPONE);
    choose(refuseButton, Platform::RatingAction::REFUSE);
    choose(dismissButton, Platform::RatingAction::POSTPONE);
}

// Without app state the screen counts as not calm, so a request keeps waiting.
bool RatingDialogOverlay::IsCalmScreen() const {
    auto* app = GlobalModel::AppState();
    if (!app || app->CurrentPage() != PageType::STAGE_SELECT || app->CurrentPopup() != MiniPopupType::NONE) return false;
    if (app->IsTutorialOpened()) return false;
    // Its own object is skipped so that the overlay cannot hold itself back.
    for (const auto& root : scene().Root().children())
        if (root.get() != &gameObject() && KeyBindings::IsPopupShown(*root)) return false;
    return true;
}

bool RatingDialogOverlay::UpdateNeedsEveryFrame() const {
    // Only a change not followed yet: a dialog to close, or a calm that began or ended.
    const bool asked = dialog && dialog->IsShowing();
    if (!asked) return shown;
    // calmUntil is -1 outside a calm, so the two sides differ just when a calm has begun or ended
    // and Update has yet to set or clear the time.
    return !shown && IsCalmScreen() != (calmUntil >= 0);
}

double RatingDialogOverlay::NextUpdateDue() const {
    const bool waiting = dialog && dialog->IsShowing() && !shown;
    return waiting && calmUntil >= 0 ? calmUntil : std::numeric_limits<double>::infinity();
}

void RatingDialogOverlay::Update() {
    const bool asked = dialog && dialog->IsShowing();
    // A request waits until the player has been back on a calm screen for a moment: never over a
    // result popup, never in the middle of a stage. The moment is a time, not a count of frames.
    if (asked && !shown) {
        const Engine::Time& t = scene().time();
        // A break in the calm starts the wait over. The delay counts from the start of the frame
        // that finds the calm: at time 10.1 with a delta of 0.1 it ends at 10.6.
        if (!IsCalmScreen())
            calmUntil = -1;
        else if (calmUntil < 0)
            calmUntil = t.unscaledTime - t.unscaledDeltaTime + CALM_DELAY_SECONDS;  // its frame counts
        if (calmUntil < 0 || t.unscaledTime < calmUntil) return;
    }
    // Cleared on opening and when no request is left, so the next request waits the full delay.
    calmUntil = -1;
    const bool showing = asked;
    if (showing == shown) return;
    shown = showing;
    if (animator) animator->SetBool("isOpened", showing);
    if (!showing) return;
    const Platform::RatingDialogContent& content = *dialog->Shown();
    if (titleText) titleText->SetText(content.title);
    if (messageText) messageText->SetText(content.message);
    if (auto* label = CaptionOf(rateButton)) label->SetText(content.rateButtonLabel);
    if (auto* label = CaptionOf(postponeButton)) label->SetText(content.postponeButtonLabel);
    if (auto* label = CaptionOf(refuseButton)) label->SetText(content.refuseButtonLabel);
}

}  // namespace App
