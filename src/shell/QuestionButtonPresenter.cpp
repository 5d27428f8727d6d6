/*
 * Sends a text key as a toast event when its button is clicked.
 */
#include "shell/QuestionButtonPresenter.h"

#include "core/GlobalEventStream.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

void QuestionButtonPresenter::OnClick() { Mirel_Utils::GlobalEventStream::DispatchEvent(EVENT_NAME, toastTextKey); }

void QuestionButtonPresenter::OnEnable() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    // With no button set or found on the object, nothing is wired, though OnClick can still be
    // called directly.
    if (!button) return;
    button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClick(); }).AddTo(this);
}

}  // namespace App
