/*
 * Forwards each reported name straight to those subscribed at that moment; a later subscriber gets
 * no earlier names.
 */
#include "core/ObservableStateCallbackMachine.h"

namespace App {

void ObservableStateCallbackMachine::TriggerAnimationEventCallback(const std::string& _info) {
    animationEvents.OnNext(_info);
}

Rx::Observable<std::string> ObservableStateCallbackMachine::OnAnimatorEventAsObservable() const {
    return animationEvents.AsObservable();
}

}  // namespace App
