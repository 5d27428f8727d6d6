#pragma once
// Maps the 720x1280 reference layout onto a surface of any size: scaled uniformly to fit and centred,
// with bars on the two sides that are left over (letterbox or pillarbox).

#include "engine/Geometry.h"

namespace Render {

class Viewport {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    Viewport() = default;
    // A surface of the given size in device pixels.
    Viewport(int pixelWidth, int pixelHeight);

    // --- Mapping ---
    float Scale() const { return scale; }
    Engine::Vec2 ToPixels(Engine::Vec2 reference) const;
    Engine::Vec2 ToReference(Engine::Vec2 pixels) const;
    Engine::Rect ToPixels(const Engine::Rect& reference) const;
    // The reference area on the surface, in device pixels.
    Engine::Rect Area() const;
    // The same mapping with the picture moved by reference pixels (a screen shake).
    Viewport Shifted(Engine::Vec2 reference) const;

    // --- Surface ---
    int PixelWidth() const { return width; }
    int PixelHeight() const { return height; }

private:
    int width = static_cast<int>(kReferenceWidth);
    int height = static_cast<int>(kReferenceHeight);
    float scale = 1;
    Engine::Vec2 origin{0, 0};
};

}  // namespace Render
