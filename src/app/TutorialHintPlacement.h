#pragma once
// Where the tutorial's hint box sits: above the highlight while the animator bool "isUpper" holds, below
// it otherwise, always inside the screen and never over the highlight (it moves to the other side when
// its own side has no room). On a screen laid out narrower than the box (a large interface scale) the
// box narrows too, its text taking more lines above the tap hint and the skip button, and below 320
// pixels it is scaled down to fit.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class GameObject;
class HighlightCutout;
}  // namespace Engine

namespace App {

class TutorialHintPlacement : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;
    Engine::HighlightCutout* cutout = nullptr;
    Engine::GameObject* box = nullptr;
    float gap = 24;
    float screenMargin = 12;

    // Whether the box has been placed for the animator's present parameters.
    bool IsPlaced() const;

protected:
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    // The box's inner layout for its width (as built at the full width).
    void LayOutBox(float width);

    uint64_t placedVersion = 0;
    bool placed = false;
    float builtWidth = 0;
    float builtHeight = 0;
    float laidOutWidth = 0;
};

}  // namespace App
