#pragma once
// Sits beside an animation state machine and passes on the marked points its clips reach, so that a
// presenter learns when an animation got there (the transition cover waits for it).

#include <string>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace App {

class ObservableStateCallbackMachine : public Engine::Component {
public:
    // --- Animation events ---
    // Called by the clips (through the animator parameter setter) with the point's name.
    void TriggerAnimationEventCallback(const std::string& _info);
    Rx::Observable<std::string> OnAnimatorEventAsObservable() const;

private:
    Rx::Subject<std::string> animationEvents;
};

}  // namespace App
