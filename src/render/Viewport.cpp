/*
 * Converts between reference coordinates and device pixels with one scale and one origin: pixel =
 * origin + reference * scale. The last constructor derives everything in a fixed order, since
 * MaxPan reads the surface size, content and scale, and the origin needs the clamped pan. Panned,
 * Shifted and WholeContent leave the object as it is and return a changed copy.
 */
#include "render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace Render {

Viewport::Viewport(int pixelWidth, int pixelHeight)
    : Viewport(pixelWidth, pixelHeight, Engine::Vec2{kReferenceWidth, kReferenceHeight},
               Engine::Vec2{kReferenceWidth, kReferenceHeight}, Engine::Vec2{0, 0}) {}

// The zoom shrinks the frame while the content keeps the reference size, so a zoom of 2 shows half
// the layout each way and the rest is reached by panning.
Viewport::Viewport(int pixelWidth, int pixelHeight, float zoomBy, Engine::Vec2 panBy)
    : Viewport(pixelWidth, pixelHeight, FrameOf(zoomBy), Engine::Vec2{kReferenceWidth, kReferenceHeight}, panBy) {}

// The lower limits of 1 keep the divisions below valid and the scale above zero. Content is never
// smaller than the frame.
Viewport::Viewport(int pixelWidth, int pixelHeight, Engine::Vec2 frameSize, Engine::Vec2 contentSize,
                   Engine::Vec2 panBy)
    : width(std::max(pixelWidth, 1)), height(std::max(pixelHeight, 1)) {
    frame = {std::max(frameSize.x, 1.0f), std::max(frameSize.y, 1.0f)};
    content = {std::max(contentSize.x, frame.x), std::max(contentSize.y, frame.y)};
    zoom = kReferenceWidth / frame.x;
    // The smaller ratio lets the whole frame fit: a 1000x500 surface with a 500x500 frame gets
    // min(2, 1) = 1.
    scale = std::min(width / frame.x, height / frame.y);
    const Engine::Vec2 reach = MaxPan();
    pan = {std::clamp(panBy.x, 0.0f, reach.x), std::clamp(panBy.y, 0.0f, reach.y)};
    // Each axis is decided alone: one that can pan starts at minus the pan, one that cannot is
    // centred. Content 800 pixels wide on a surface of 1000 starts at 100.
    origin = {reach.x > 0 ? -pan.x : (width - content.x * scale) / 2,
              reach.y > 0 ? -pan.y : (height - content.y * scale) / 2};
}

Engine::Vec2 Viewport::FrameOf(float uiScale) {
    const float s = uiScale > 0 ? uiScale : 1;
    return {kReferenceWidth / s, kReferenceHeight / s};
}

// In device pixels, and zero on an axis where the content fits.
Engine::Vec2 Viewport::MaxPan() const {
    return {std::max(0.0f, content.x * scale - width), std::max(0.0f, content.y * scale - height)};
}

Engine::Vec2 Viewport::PanToShow(const Engine::Rect& reference) const {
    const Engine::Vec2 reach = MaxPan();
    auto axis = [](float current, float start, float length, float surface, float limit) {
        // start and length in device pixels of the unpanned content.
        float wanted = current;
        // Moves no further than needed. With a surface of 1000 panned to 200, a span from 1100 to
        // 1300 gives 300, one starting at 100 gives 100, and one already inside keeps 200. A span
        // too long for the surface shows its start.
        if (length >= surface || start < current) wanted = start;
        else if (start + length > current + surface) wanted = start + length - surface;
        return std::clamp(wanted, 0.0f, limit);
    };
    return {axis(pan.x, reference.x * scale, reference.width * scale, static_cast<float>(width), reach.x),
            axis(pan.y, reference.y * scale, reference.height * scale, static_cast<float>(height), reach.y)};
}

// Clipped to the content, because a centred axis has empty margins outside it.
Engine::Rect Viewport::VisibleReference() const {
    const Engine::Vec2 topLeft = ToReference({0, 0});
    const Engine::Vec2 bottomRight = ToReference({static_cast<float>(width), static_cast<float>(height)});
    const float left = std::max(0.0f, topLeft.x), top = std::max(0.0f, topLeft.y);
    const float right = std::min(content.x, bottomRight.x), bottom = std::min(content.y, bottomRight.y);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Engine::Vec2 Viewport::ToPixels(Engine::Vec2 reference) const { return origin + reference * scale; }

Engine::Vec2 Viewport::ToReference(Engine::Vec2 pixels) const { return (pixels - origin) * (1 / scale); }

Engine::Rect Viewport::ToPixels(const Engine::Rect& reference) const {
    const Engine::Vec2 p = ToPixels(Engine::Vec2{reference.x, reference.y});
    return {p.x, p.y, reference.width * scale, reference.height * scale};
}

Engine::Rect Viewport::Area() const { return ToPixels(Engine::Rect{0, 0, content.x, content.y}); }

// Moves only the origin; the pan and its limits stay as they were.
Viewport Viewport::Shifted(Engine::Vec2 reference) const {
    Viewport moved = *this;
    moved.origin = origin + reference * scale;
    return moved;
}

// Goes through the constructor, so the target is clamped and the origin computed anew, which drops
// an earlier shift.
Viewport Viewport::Panned(Engine::Vec2 to) const { return Viewport(width, height, frame, content, to); }

// Enlarges the surface by the pannable distance and keeps the scale, which the constructor would
// recompute from the new size. A width of 1000 with 500 left to pan becomes 1500.
Viewport Viewport::WholeContent() const {
    Viewport whole = *this;
    const Engine::Vec2 reach = MaxPan();
    whole.width = width + static_cast<int>(std::lround(reach.x));
    whole.height = height + static_cast<int>(std::lround(reach.y));
    whole.pan = {0, 0};
    whole.origin = {(whole.width - content.x * scale) / 2, (whole.height - content.y * scale) / 2};
    return whole;
}

}  // namespace Render
