#pragma once
// Maps the reference layout onto a surface of any size. The frame (the part of the layout a window shows
// at once: 720x1280 at the normal interface scale, 720/s x 1280/s at scale s) is scaled uniformly to fit
// and centred, with bars on the two sides that are left over (letterbox or pillarbox). The content (what
// the screens on show cover, never less than the frame) may reach beyond the surface: it is then
// panned, and a side that still fits stays centred. Screens that are laid out again for the frame's
// width only grow downwards, so they pan up and down; a screen kept at the full width pans both ways.

#include "engine/Geometry.h"

namespace Render {

class Viewport {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    Viewport() = default;
    // A surface of the given size in device pixels, showing the whole 720x1280 layout.
    Viewport(int pixelWidth, int pixelHeight);
    // The frame fitted into the surface, the content panned by `pan` device pixels from its top-left
    // corner; the pan is kept inside the content, and the content is at least the frame.
    Viewport(int pixelWidth, int pixelHeight, Engine::Vec2 frame, Engine::Vec2 content, Engine::Vec2 pan);
    // The 720x1280 layout zoomed by `zoom` (1 fits the surface) and panned.
    Viewport(int pixelWidth, int pixelHeight, float zoom, Engine::Vec2 pan);
    // The frame of the interface scale (1 to 3): 720/scale x 1280/scale.
    static Engine::Vec2 FrameOf(float uiScale);

    // --- Mapping ---
    float Scale() const { return scale; }
    Engine::Vec2 ToPixels(Engine::Vec2 reference) const;
    Engine::Vec2 ToReference(Engine::Vec2 pixels) const;
    Engine::Rect ToPixels(const Engine::Rect& reference) const;
    // The content on the surface, in device pixels.
    Engine::Rect Area() const;
    // The same mapping with the picture moved by reference pixels (a screen shake).
    Viewport Shifted(Engine::Vec2 reference) const;
    // The same frame and content panned elsewhere.
    Viewport Panned(Engine::Vec2 pan) const;
    // The whole content at this scale, on a surface grown by what the window pans over (a picture of
    // all a player can scroll to).
    Viewport WholeContent() const;

    // --- Frame, content and pan ---
    // How many times the frame is narrower than the 720x1280 layout (the interface scale).
    float Zoom() const { return zoom; }
    Engine::Vec2 Frame() const { return frame; }
    Engine::Vec2 Content() const { return content; }
    // In device pixels, inside 0..MaxPan().
    Engine::Vec2 Pan() const { return pan; }
    // How far the content reaches beyond the surface, in device pixels (0 on a side that fits).
    Engine::Vec2 MaxPan() const;
    bool IsPannable() const { return MaxPan().x > 0.5f || MaxPan().y > 0.5f; }
    // The pan, kept inside the content, that brings the reference rectangle into view with the least
    // movement (its top-left corner first when it is larger than the surface).
    Engine::Vec2 PanToShow(const Engine::Rect& reference) const;
    // The part of the content on the surface.
    Engine::Rect VisibleReference() const;

    // --- Surface ---
    int PixelWidth() const { return width; }
    int PixelHeight() const { return height; }

private:
    int width = static_cast<int>(kReferenceWidth);
    int height = static_cast<int>(kReferenceHeight);
    float scale = 1;
    float zoom = 1;
    Engine::Vec2 frame{kReferenceWidth, kReferenceHeight};
    Engine::Vec2 content{kReferenceWidth, kReferenceHeight};
    Engine::Vec2 pan{0, 0};
    Engine::Vec2 origin{0, 0};
};

}  // namespace Render
