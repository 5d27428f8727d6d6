/*
 * Computes a target's padded rectangle on the reference screen and lays four shades and the hole
 * object around it, both at once in Fit and again in each Update.
 */
#include "engine/HighlightCutout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

Rect HighlightCutout::LayoutRectOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    const Rect outer = (!parent || parent == &object.scene().Root())
                           ? Rect{0, 0, kReferenceWidth, kReferenceHeight}
                           : LayoutRectOf(*parent);
    return object.rect.ComputeRect(outer);
}

void HighlightCutout::Fit(const GameObject* value) {
    target = value;
    Layout();
}

void HighlightCutout::Update() { Layout(); }

void HighlightCutout::Layout() {
    const float W = kReferenceWidth, H = kReferenceHeight;
    if (target) {
        const Rect r = LayoutRectOf(*target);
        const float x0 = std::clamp(r.x - padding, 0.0f, W), y0 = std::clamp(r.y - padding, 0.0f, H);
        // The lower bounds x0 and y0 keep the size from going negative for a target off the
        // screen. At x 100, width 50 and padding 8, the hole runs from 92 to 158.
        const float x1 = std::clamp(r.x + r.width + padding, x0, W), y1 = std::clamp(r.y + r.height + padding, y0, H);
        holeRect = {x0, y0, x1 - x0, y1 - y0};
    } else {
        holeRect = {W / 2, H / 2, 0, 0};
    }
    const Rect& h = holeRect;
    // Top and bottom span the full width while left and right take only the hole's height, so the
    // pieces meet without overlapping.
    if (top) top->rect.SetRect(0, 0, W, h.y);
    if (bottom) bottom->rect.SetRect(0, h.y + h.height, W, H - h.y - h.height);
    if (left) left->rect.SetRect(0, h.y, h.x, h.height);
    if (right) right->rect.SetRect(h.x + h.width, h.y, W - h.x - h.width, h.height);
    if (hole) hole->rect.SetRect(h.x, h.y, h.width, h.height);
}

}  // namespace Engine
