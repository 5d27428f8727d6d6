#pragma once
// The inventory page's back button: returns to the stage-select page.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class InventoryBackButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace App
