#pragma once
// A world panel of the stage-select carousel: shows its lock mark while the world is not open.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class SelectViewPanelPresenter : public Engine::Component {
public:
    int32_t targetWorldIndex = 0;
    Engine::GameObject* lockObj = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
