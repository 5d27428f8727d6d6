#pragma once
// The guest sign-in button of the login panel: a click is taken only while no sign-in request is under way.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class GuestLoginButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
