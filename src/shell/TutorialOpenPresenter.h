#pragma once
// The board page's tutorial button: coloured like the stage's world, and a click opens the tutorial
// from its first hint (AppState::IsTutorialOpened).

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace App {

class TutorialOpenPresenter : public Engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";

    Engine::Button* trigger = nullptr;
    Engine::Image* buttonBase = nullptr;
    Engine::Image* buttonCap = nullptr;
    // A colour key with {0} = the world played and {1} = "TOP" or "BOTTOM".
    std::string colorTemplate;

protected:
    void OnEnable() override;
};

}  // namespace App
