/*
 * Routes animation events to an animator: the event's string picks the parameter, trigger or
 * callback, and its numbers supply the value. Without an animator the calls do nothing.
 */
#include "shell/AnimationPrameterSetter.h"

#include "core/ObservableStateCallbackMachine.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace Mirel_Utils {

void AnimationPrameterSetter::SetInteger(const AnimationEvent& _info) {
    if (auto* target = Target()) target->SetInteger(_info.stringParameter, _info.intParameter);
}

void AnimationPrameterSetter::SetFloat(const AnimationEvent& _info) {
    if (auto* target = Target()) target->SetFloat(_info.stringParameter, _info.floatParameter);
}

void AnimationPrameterSetter::SetTrigger(const AnimationEvent& _info) {
    if (auto* target = Target()) target->SetTrigger(_info.stringParameter);
}

void AnimationPrameterSetter::TriggerCallbackEvent(const AnimationEvent& _info) {
    auto* target = Target();
    if (!target) return;
    // The machine is looked up on the animator's object, which need not be this one.
    if (auto* machine = target->gameObject().GetComponent<App::ObservableStateCallbackMachine>())
        machine->TriggerAnimationEventCallback(_info.stringParameter);
}

// Keeps the first animator found; while there is none, each call looks again.
Engine::Animator* AnimationPrameterSetter::Target() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    return animator;
}

}  // namespace Mirel_Utils
