#pragma once
// Shows the dice table on the row of die views and turns clicks on a die into selections. Selected
// dice are lifted from the row's layout into the overlay.

#include <vector>

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class DiceElementView;

class DiceTablePresenter : public Engine::Component {
public:
    std::vector<DiceElementView*> diceViewList;  // in table order, at least one view per die
    Engine::GameObject* layoutAnchor = nullptr;
    Engine::GameObject* overlayAnchor = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
