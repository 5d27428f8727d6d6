#pragma once
// Sets the screen up once the game's canvas is there: the screen never sleeps, the view takes the
// canvas rectangle's size in whole pixels, full screen, at 60 frames per second, single touch. Uses the
// scene's Platform::ScreenSettings; without one nothing is asked.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class ScreenResolutionPresenter : public Engine::Component {
public:
    static constexpr int32_t TARGET_FRAME_RATE = 60;

    // The canvas rectangle; the presenter's own object when the scene leaves it unset.
    Engine::GameObject* target = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
