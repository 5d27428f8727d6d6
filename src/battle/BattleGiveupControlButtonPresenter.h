#pragma once
// The give-up control: asks the battle to end as a defeat, while it is not over yet.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class BattleManageModel;

class BattleGiveupControlButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;
    Engine::Image* buttonCap = nullptr;
    Engine::Image* buttonBody = nullptr;
    Engine::Label* buttonText = nullptr;
    BattleManageModel* model = nullptr;
    std::string colorTemplate;

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
};

}  // namespace App
