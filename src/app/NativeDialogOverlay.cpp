/*
 * Shows the in-game dialog service's current dialog on a panel and passes button clicks back to
 * it. OnEnable finds the service and subscribes to both buttons; Update then compares the
 * service's state with the last one shown and touches the views only when it has changed.
 */
#include "app/NativeDialogOverlay.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "platform/InGameNativeDialog.h"
#include "platform/NativeDialog.h"

namespace App {

namespace {

Engine::Label* CaptionOf(Engine::Button* button) {
    return button ? button->gameObject().GetComponentInChildren<Engine::Label>(true) : nullptr;
}

}  // namespace

void NativeDialogOverlay::OnEnable() {
    // The cast gives null when another kind of dialog is installed; the overlay then counts as not
    // showing and clicks do nothing.
    dialog = std::dynamic_pointer_cast<Platform::InGameNativeDialog>(scene().services().GetShared<Platform::NativeDialog>());
    const auto press = [this](Engine::Button* button, Platform::NativeDialogButton which) {
        if (!button) return;
        AddDisposable(button->OnClickAsObservable().Subscribe([this, which](const Rx::Unit&) {
            if (dialog) dialog->Press(which);
        }));
    };
    press(firstButton, Platform::NativeDialogButton::FIRST);
    press(secondButton, Platform::NativeDialogButton::SECOND);
}

void NativeDialogOverlay::Update() {
    const bool showing = dialog && dialog->IsShowing();
    if (showing == shown) return;
    shown = showing;
    if (animator) animator->SetBool("isOpened", showing);
    // On closing, the old texts are left in place. Past this point a dialog is known to be
    // showing, which the dereference of Shown() relies on.
    if (!showing) return;
    const Platform::NativeDialogContent& content = *dialog->Shown();
    if (titleText) titleText->SetText(content.title);
    if (messageText) messageText->SetText(content.message);
    if (auto* label = CaptionOf(firstButton)) label->SetText(content.firstButtonLabel);
    if (auto* label = CaptionOf(secondButton)) label->SetText(content.secondButtonLabel);
}

}  // namespace App
