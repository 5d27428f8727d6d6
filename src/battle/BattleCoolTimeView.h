#pragma once
// The hero's cool-time gauge: full after each hero attack, running down by itself while the fight
// waits for the next attack, standing still during the attack animations.

#include "engine/Component.h"

namespace Engine {
struct RectTransform;
}

namespace App {

class BattleCoolTimeView : public Engine::Component {
public:
    Engine::RectTransform* gaugeBase = nullptr;
    Engine::RectTransform* gaugeFillFront = nullptr;
    Engine::RectTransform* gaugeFillFrontMask = nullptr;
    float fillOffset = 2;
    float gaugeSize = 200;
    // The cool time of a full gauge, seconds.
    float capSize = 100;
    bool isPlay = false;
    // The remaining time last drawn, seconds.
    float lastTime = 0;
    // How many seconds of cool time one second of game time runs down; follows the battle speed.
    float playSpeed = 1;

    float gaugeSizeWithOffset() const { return gaugeSize - 2 * fillOffset; }

    // --- Display ---
    void SetupView(float _capSize);
    void UpdateView(float remainTime);

    // --- Running down ---
    void Play() { isPlay = true; }
    void Pause() { isPlay = false; }

protected:
    void Update() override;
    // The gauge runs down by the game time gone since it was last drawn, so quiet frames passed over
    // leave it nothing to catch up on but the drawing.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    bool running = false;
    // The game time up to which the gauge has run down.
    double ranUntil = 0;
};

}  // namespace App
