#pragma once
// The shop page's way back to the stage-select page.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class ShopBackButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

    static void LeaveShop();

protected:
    void OnEnable() override;
};

}  // namespace App
