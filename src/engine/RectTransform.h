#pragma once
// Where a scene object sits inside its parent: anchors as fractions of the parent's rectangle, a pivot,
// an offset from the anchored point and a size added to the anchors' span, as editor-made layouts are.

#include "engine/Geometry.h"

namespace Engine {

struct RectTransform {
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};

    Rect ComputeRect(const Rect& parent) const;

    // A fixed rectangle at (x, y) from the parent's top-left corner.
    void SetRect(float x, float y, float width, float height);
    // Fills the parent with the given insets.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Centred on the parent's point (ax, ay) (fractions), with an offset and a size.
    void Anchor(float ax, float ay, float width, float height, float offsetX = 0, float offsetY = 0);
};

}  // namespace Engine
