#pragma once
// Lets animation clips set their own animator's parameters at marked points, and pass a marked point
// on to the animator's event machine (ObservableStateCallbackMachine), where presenters listen.

#include "engine/Component.h"
#include "shell/AnimationEvent.h"

namespace Engine {
class Animator;
}

namespace Mirel_Utils {

class AnimationPrameterSetter : public Engine::Component {
public:
    // The animator to set; the one on the same object when not given.
    Engine::Animator* animator = nullptr;

    // --- Called by animation events ---
    // The parameter named by the event's string takes its integer / its float.
    void SetInteger(const AnimationEvent& _info);
    void SetFloat(const AnimationEvent& _info);
    // Sets the trigger named by the event's string.
    void SetTrigger(const AnimationEvent& _info);
    // Passes the event's name to the animator's event machine, when it has one.
    void TriggerCallbackEvent(const AnimationEvent& _info);

private:
    Engine::Animator* Target();
};

}  // namespace Mirel_Utils
