#pragma once
// The stage-select page's enter button: spends a heart to play the focused world's current stage, and
// answers a locked world with a toast and an empty heart count with the heart popup.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class EnterGameButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

    // --- Entering ---
    // What a click on the stage-select page does; ignored on any other page.
    void OnClickEnter();

protected:
    void OnEnable() override;
};

}  // namespace App
