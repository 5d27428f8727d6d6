#pragma once
// The stage-select page's inventory button: opens the inventory page.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class InventoryButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace App
