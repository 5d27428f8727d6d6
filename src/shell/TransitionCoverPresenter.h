#pragma once
// The cover drawn over a page change: every marked point the target animator's clips pass to its event
// machine (ObservableStateCallbackMachine) plays the cover's "Transition".

#include "engine/Component.h"

namespace Engine {
class Animator;
}

namespace App {

class TransitionCoverPresenter : public Engine::Component {
public:
    static constexpr const char* TRANSITION_KEY = "Transition";

    // Its object carries the event machine listened to; nothing is heard without one.
    Engine::Animator* targetAnimator = nullptr;
    Engine::Animator* childAnimator = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
