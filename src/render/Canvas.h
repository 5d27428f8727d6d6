#pragma once
// A small RGBA picture that sprite painters draw on with smooth (anti-aliased) edges. Coordinates are
// pixels from the top-left corner; shapes are blended over what is already there.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace Render {

class Canvas {
public:
    // Signed distance from a point to a shape's edge: negative inside, in pixels.
    using Distance = std::function<float(float x, float y)>;

    Canvas(int width, int height);

    int Width() const { return w; }
    int Height() const { return h; }
    float Size() const { return static_cast<float>(w < h ? w : h); }
    // The centred square of the shorter side: where square sprites (dice, icons) draw.
    Engine::Rect Square() const;

    // --- Shapes ---
    void FillRect(const Engine::Rect& rect, Engine::Color color);
    void FillRoundedRect(const Engine::Rect& rect, float radius, Engine::Color color);
    void StrokeRoundedRect(const Engine::Rect& rect, float radius, float width, Engine::Color color);
    void FillEllipse(const Engine::Rect& bounds, Engine::Color color);
    void FillCircle(Engine::Vec2 centre, float radius, Engine::Color color);
    void StrokeCircle(Engine::Vec2 centre, float radius, float width, Engine::Color color);
    void StrokeLine(Engine::Vec2 from, Engine::Vec2 to, float width, Engine::Color color);
    // Any simple polygon, convex or not (even-odd rule).
    void FillPolygon(const std::vector<Engine::Vec2>& points, Engine::Color color);
    // The outline of a star with its first tip straight up, for FillPolygon.
    static std::vector<Engine::Vec2> StarPoints(Engine::Vec2 centre, float outer, float inner, int tips = 5);
    // Any shape given by its distance function, within the bounds.
    void FillShape(const Engine::Rect& bounds, const Distance& distance, Engine::Color color);
    // Lightens (positive) or darkens (negative) the already painted pixels of the bounds by a vertical
    // gradient, keeping their coverage: a soft sheen on top of a painted shape.
    void Sheen(const Engine::Rect& bounds, float top, float bottom);

    // --- Pixels ---
    Engine::Color Pixel(int x, int y) const;
    // Straight-alpha 8-bit pixels, 0xAARRGGBB per pixel, row after row.
    std::vector<uint32_t> ToArgb() const;

private:
    void Blend(int x, int y, Engine::Color color, float coverage);

    int w;
    int h;
    std::vector<Engine::Color> pixels;
};

}  // namespace Render
