#pragma once
// The way into the shop page from the outer pages.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class ShopButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

    static void EnterShop();

protected:
    void OnEnable() override;
};

}  // namespace App
