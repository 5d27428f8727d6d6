/*
 * Passes each event of the target's machine to the child animator as one trigger, whatever the
 * event's text. Without both animators and the machine, nothing is subscribed.
 */
#include "shell/TransitionCoverPresenter.h"

#include "core/ObservableStateCallbackMachine.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace App {

void TransitionCoverPresenter::OnEnable() {
    if (!targetAnimator || !childAnimator) return;
    auto* machine = targetAnimator->gameObject().GetComponent<ObservableStateCallbackMachine>();
    if (!machine) return;
    machine->OnAnimatorEventAsObservable()
        .Subscribe([this](const std::string&) { childAnimator->SetTrigger(TRANSITION_KEY); })
        .AddTo(this);
}

}  // namespace App
