#include "app/RatingDialogOverlay.h"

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

bool RatingDialogOverlay::IsCalmScreen() const {
    auto* app = GlobalModel::AppState();
    if (!app || app->CurrentPage() != PageType::STAGE_SELECT || app->CurrentPopup() != MiniPopupType::NONE) return false;
    if (app->IsTutorialOpened()) return false;
    for (const auto& root : scene().Root().children())
        if (root.get() != &gameObject() && KeyBindings::IsPopupShown(*root)) return false;
    return true;
}

bool RatingDialogOverlay::UpdateNeedsEveryFrame() const {
    return dialog && dialog->IsShowing() && !shown && IsCalmScreen();
}

void RatingDialogOverlay::Update() {
    const bool asked = dialog && dialog->IsShowing();
    // A request waits until the player has been back on a calm screen for a moment: never over a
    // result popup, never in the middle of a stage.
    if (asked && !shown) {
        calmSeconds = IsCalmScreen() ? calmSeconds + scene().time().unscaledDeltaTime : 0;
        if (calmSeconds < CALM_DELAY_SECONDS) return;
    }
    calmSeconds = 0;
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
