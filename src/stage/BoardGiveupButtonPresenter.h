#pragma once
// The board page's give-up button: wears the colours of the stage's world and asks for confirmation
// before leaving the stage.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class BoardGiveupButtonPresenter : public Engine::Component {
public:
    Engine::Button* trigger = nullptr;
    Engine::Image* buttonCap = nullptr;
    Engine::Image* buttonBody = nullptr;
    // May be absent.
    Engine::Image* buttonIcon = nullptr;
    // May be absent.
    Engine::Label* buttonText = nullptr;
    // A colour-table key with {0} = world and {1} = part ("TOP", "BOTTOM", "TEXT").
    std::string colorTemplate;
    // The string-table key of the button's text.
    std::string textFormat;

protected:
    void OnEnable() override;

private:
    void ApplyColors();
    void OnClickGiveup();
};

}  // namespace App
