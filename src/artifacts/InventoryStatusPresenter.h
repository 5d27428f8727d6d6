#pragma once
// The inventory's count: owned artifacts against the catalogue's size.

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class InventoryStatusPresenter : public Engine::Component {
public:
    Engine::Label* text = nullptr;

protected:
    void OnEnable() override;

private:
    void Refresh();
};

}  // namespace App
