#pragma once
// One look of a daily race reward button: the root shown in that state, the reward's icon, its amount,
// the description of the action, and the button taking the claim (absent in states that claim nothing).

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace App {

struct ButtonInfo {
    Engine::GameObject* root = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Label* amountText = nullptr;
    Engine::Label* descriptionText = nullptr;
    Engine::Button* button = nullptr;
};

}  // namespace App
