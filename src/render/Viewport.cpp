/*
 * Fits the reference layout into a surface with one scale and an origin, through which the
 * conversions in both directions run.
 */
#include "render/Viewport.h"

#include <algorithm>

namespace Render {

Viewport::Viewport(int pixelWidth, int pixelHeight)
    : width(std::max(pixelWidth, 1)), height(std::max(pixelHeight, 1)) {
    // The smaller ratio fits both sides. A 1000x1280 surface gives scale 1 and origin (140, 0).
    // Sizes are at least 1, so the scale stays above zero and ToReference can divide by it.
    scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    origin = {(width - kReferenceWidth * scale) / 2, (height - kReferenceHeight * scale) / 2};
}

Engine::Vec2 Viewport::ToPixels(Engine::Vec2 reference) const { return origin + reference * scale; }

Engine::Vec2 Viewport::ToReference(Engine::Vec2 pixels) const { return (pixels - origin) * (1 / scale); }

Engine::Rect Viewport::ToPixels(const Engine::Rect& reference) const {
    const Engine::Vec2 p = ToPixels(Engine::Vec2{reference.x, reference.y});
    return {p.x, p.y, reference.width * scale, reference.height * scale};
}

Engine::Rect Viewport::Area() const { return ToPixels(Engine::Rect{0, 0, kReferenceWidth, kReferenceHeight}); }

Viewport Viewport::Shifted(Engine::Vec2 reference) const {
    Viewport moved = *this;
    moved.origin = origin + reference * scale;
    return moved;
}

}  // namespace Render
