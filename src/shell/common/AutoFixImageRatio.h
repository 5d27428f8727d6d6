#pragma once
// Keeps an image's rectangle in its picture's proportions, every frame: one side stays, the other
// follows (along the rectangle's current anchors). AUTO keeps the side that lets the picture fit.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "shell/common/CriterionAxis.h"

namespace Mirel_Utils {

class AutoFixImageRatio : public Engine::Component {
public:
    CriterionAxis criterion = CriterionAxis::AUTO;
    // The size of the picture shown, set with the picture (App::Sprite::size); a zero side leaves the
    // rectangle as it is.
    Engine::Vec2 spriteSize{0, 0};

    // --- Fitting ---
    // Fits the rectangle now; Update does the same each frame.
    void Fix();

protected:
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
};

}  // namespace Mirel_Utils
