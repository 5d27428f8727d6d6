#pragma once
// Maps the 720x1280 reference layout onto a surface of any size: scaled uniformly to fit and centred,
// with bars on the two sides that are left over (letterbox or pillarbox). Zoomed by the interface scale,
// the layout may grow beyond the surface; it is then panned, and a side that still fits stays centred.

#include "engine/Geometry.h"

namespace Render {

class Viewport {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    Viewport() = default;
    // A surface of the given size in device pixels.
    Viewport(int pixelWidth, int pixelHeight);
    // Zoomed by `zoom` (1 fits the surface) and panned by `pan` device pixels from the layout's top-left
    // corner; the pan is kept inside the layout.
    Viewport(int pixelWidth, int pixelHeight, float zoom, Engine::Vec2 pan);

    // --- Mapping ---
    float Scale() const { return scale; }
    Engine::Vec2 ToPixels(Engine::Vec2 reference) const;
    Engine::Vec2 ToReference(Engine::Vec2 pixels) const;
    Engine::Rect ToPixels(const Engine::Rect& reference) const;
    // The reference area on the surface, in device pixels.
    Engine::Rect Area() const;
    // The same mapping with the picture moved by reference pixels (a screen shake).
    Viewport Shifted(Engine::Vec2 reference) const;

    // --- Zoom and pan ---
    float Zoom() const { return zoom; }
    // In device pixels, inside 0..MaxPan().
    Engine::Vec2 Pan() const { return pan; }
    // How far the layout reaches beyond the surface, in device pixels (0 on a side that fits).
    Engine::Vec2 MaxPan() const;
    bool IsPannable() const { return MaxPan().x > 0.5f || MaxPan().y > 0.5f; }
    // The pan, kept inside the layout, that brings the reference rectangle into view with the least
    // movement (its top-left corner first when it is larger than the surface).
    Engine::Vec2 PanToShow(const Engine::Rect& reference) const;
    // The part of the reference layout on the surface.
    Engine::Rect VisibleReference() const;

    // --- Surface ---
    int PixelWidth() const { return width; }
    int PixelHeight() const { return height; }

private:
    int width = static_cast<int>(kReferenceWidth);
    int height = static_cast<int>(kReferenceHeight);
    float scale = 1;
    float zoom = 1;
    Engine::Vec2 pan{0, 0};
    Engine::Vec2 origin{0, 0};
};

}  // namespace Render
