#pragma once
// The Google sign-in (on the desktop it ends as cancelled) button of the login panel: a click is taken only while no sign-in request is under way.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class GoogleLoginButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
