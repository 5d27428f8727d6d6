#pragma once
// Colours the battle page's controls in the stage world's colours: cap, body and label each looked up
// by the control's colour template with the world and "TOP", "BOTTOM" or "TEXT".

#include <string>

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace App {

class BattleButtonColors {
public:
    static void Apply(const std::string& colorTemplate, Engine::Image* buttonCap, Engine::Image* buttonBody,
                      Engine::Label* label);
};

}  // namespace App
