#pragma once
// The speed control: each click moves to the next battle speed, wrapping to the first; the label shows
// the selected speed.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class BattleManageModel;

class BattleSpeedControlButtonPresenter : public Engine::Component {
public:
    Engine::Button* button = nullptr;
    Engine::Image* buttonCap = nullptr;
    Engine::Image* buttonBody = nullptr;
    Engine::Label* textMesh = nullptr;
    BattleManageModel* model = nullptr;
    std::string colorTemplate;
    // {0}: the speed, for instance "x{0}".
    std::string stringTableKey;

protected:
    void OnEnable() override;
};

}  // namespace App
