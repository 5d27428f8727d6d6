#pragma once
// The equipped artifact's name on its board's title button; a click raises the button's toast.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class WorldBoardTitlePresenter : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME = "OnToastEvent";

    Engine::Label* text = nullptr;
    Engine::Button* button = nullptr;  // the one on the same object when unset
    std::string toastTextKey;

protected:
    void OnEnable() override;
};

}  // namespace App
