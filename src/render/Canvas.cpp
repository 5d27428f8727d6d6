/*
 * Paints anti-aliased shapes into an array of float colours with straight (not premultiplied)
 * alpha. Rectangles, ellipses, circles and lines hand FillShape a signed distance, negative
 * inside, which becomes a coverage per pixel; polygons count sample points instead. Both routes
 * end in Blend, which lays the new colour over what is there, so later shapes cover earlier ones.
 * Sheen alters painted colours in place, and ToArgb packs the result into integers.
 */
#include "render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Render {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to the outline, with the radius held to half the shorter side. By symmetry only
// one corner is worked out: for a 10x6 rectangle with radius 2, its sharp corner gives qx = qy =
// 2, so 2.83 - 2 = 0.83 outside, while the centre gives -1 - 2 = -3.
float RoundedRectDistance(const Engine::Rect& rect, float radius, float x, float y) {
    const float hw = rect.width / 2;
    const float hh = rect.height / 2;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    const float qx = std::abs(x - (rect.x + hw)) - (hw - r);
    const float qy = std::abs(y - (rect.y + hh)) - (hh - r);
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(Engine::Vec2 a, Engine::Vec2 b, float x, float y) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // The nearest point is held between the two ends, which gives lines round caps. A zero-length
    // segment would divide by zero, so it counts as the point a.
    const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * t, py - by * t);
}

Engine::Rect Grow(const Engine::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

// Each side is at least 1. Pixels start as transparent white, and their count reads w and h, which
// must therefore be initialised first.
Canvas::Canvas(int width, int height)
    : w(std::max(width, 1)), h(std::max(height, 1)), pixels(static_cast<size_t>(w) * h, Engine::Color{1, 1, 1, 0}) {}

Engine::Rect Canvas::Square() const {
    const float s = Size();
    return {(w - s) / 2, (h - s) / 2, s, s};
}

// Source-over blending for straight alpha. Coordinates are not checked here; callers clip their
// loops to the canvas.
void Canvas::Blend(int x, int y, Engine::Color c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0) return;
    Engine::Color& d = pixels[static_cast<size_t>(y) * w + x];
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    const float keep = d.a * (1 - sa);
    // Dividing by the resulting alpha keeps the colour unweighted: white at half coverage over a
    // transparent pixel stays white with alpha 0.5 instead of turning grey.
    d.r = (c.r * sa + d.r * keep) / outA;
    d.g = (c.g * sa + d.g * keep) / outA;
    d.b = (c.b * sa + d.b * keep) / outA;
    d.a = outA;
}

// Bounds must enclose the whole shape, since nothing further than the one-pixel margin for soft
// edges is visited.
void Canvas::FillShape(const Engine::Rect& bounds, const Distance& distance, Engine::Color color) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(bounds.x + bounds.width + 1)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.y + bounds.height + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Distance is taken at the pixel's centre. An edge through the centre gives coverage
            // 0.5, 0.2 outside gives 0.3, and half a pixel or more outside gives none.
            const float d = distance(x + 0.5f, y + 0.5f);
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::FillRect(const Engine::Rect& rect, Engine::Color color) { FillRoundedRect(rect, 0, color); }

void Canvas::FillRoundedRect(const Engine::Rect& rect, float radius, Engine::Color color) {
    FillShape(rect, [&](float x, float y) { return RoundedRectDistance(rect, radius, x, y); }, color);
}

void Canvas::StrokeRoundedRect(const Engine::Rect& rect, float radius, float width, Engine::Color color) {
    // The absolute distance turns the outline into a band centred on it, half the width to each
    // side, so the bounds must grow beyond the rectangle.
    FillShape(Grow(rect, width), [&](float x, float y) {
        return std::abs(RoundedRectDistance(rect, radius, x, y)) - width / 2;
    }, color);
}

void Canvas::FillEllipse(const Engine::Rect& bounds, Engine::Color color) {
    // A floor on the half-axes keeps a flat ellipse from dividing by zero.
    const float a = std::max(bounds.width / 2, 0.01f);
    const float b = std::max(bounds.height / 2, 0.01f);
    const Engine::Vec2 c = bounds.Center();
    FillShape(bounds, [&](float x, float y) {
        const float px = x - c.x, py = y - c.y;
        const float k = Length(px / a, py / b);
        const float grad = Length(px / (a * a), py / (b * b));
        // At the centre the gradient is zero and the formula below would divide by it.
        if (grad <= 0) return -std::min(a, b);
        // Approximates the distance as k - 1 over the slope of k, where k is 1 on the outline.
        // With half-axes 10 and 5, a point 12 to the right has k = 1.2 and grad = 0.12, giving 2.
        return k * (k - 1) / grad;
    }, color);
}

void Canvas::FillCircle(Engine::Vec2 centre, float radius, Engine::Color color) {
    FillShape({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
              [&](float x, float y) { return Length(x - centre.x, y - centre.y) - radius; }, color);
}

// The band straddles the radius: radius 10 and width 4 paint from 8 to 12.
void Canvas::StrokeCircle(Engine::Vec2 centre, float radius, float width, Engine::Color color) {
    const float outer = radius + width;
    FillShape({centre.x - outer, centre.y - outer, 2 * outer, 2 * outer},
              [&](float x, float y) { return std::abs(Length(x - centre.x, y - centre.y) - radius) - width / 2; },
              color);
}

void Canvas::StrokeLine(Engine::Vec2 from, Engine::Vec2 to, float width, Engine::Color color) {
    const Engine::Rect bounds{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                              std::abs(to.y - from.y)};
    FillShape(Grow(bounds, width), [&](float x, float y) { return SegmentDistance(from, to, x, y) - width / 2; },
              color);
}

void Canvas::FillPolygon(const std::vector<Engine::Vec2>& points, Engine::Color color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Even-odd test: each edge crossed to the right of the point flips the answer, so areas a
    // self-crossing outline encloses twice stay empty.
    const auto inside = [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Engine::Vec2 a = points[i], b = points[j];
            // Comparing both ends with the same strict test counts a shared corner consistently
            // and skips horizontal edges, so the division never sees b.y equal to a.y.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    // Edges are smoothed by counting 4x4 samples per pixel.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(h, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
            // Eight of the sixteen samples inside give coverage 0.5.
            Blend(x, y, color, hits / 16.0f);
        }
}

// Shades whole pixels, without soft edges, by a strength running from top to bottom down the
// bounds. Alpha is left as it was, so the painted silhouette stays.
void Canvas::Sheen(const Engine::Rect& bounds, float top, float bottom) {
    const int x0 = std::max(0, static_cast<int>(bounds.x));
    const int y0 = std::max(0, static_cast<int>(bounds.y));
    const int x1 = std::min(w, static_cast<int>(std::ceil(bounds.x + bounds.width)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.y + bounds.height)));
    for (int y = y0; y < y1; ++y) {
        const float t = bounds.height > 0 ? (y + 0.5f - bounds.y) / bounds.height : 0;
        const float k = top + (bottom - top) * t;
        for (int x = x0; x < x1; ++x) {
            Engine::Color& p = pixels[static_cast<size_t>(y) * w + x];
            // Positive strengths move a channel towards white, negative ones towards black: 0.4
            // becomes 0.7 at 0.5 and 0.2 at -0.5.
            const auto shade = [k](float v) { return k >= 0 ? v + (1 - v) * k : v * (1 + k); };
            p.r = shade(p.r);
            p.g = shade(p.g);
            p.b = shade(p.b);
        }
    }
}

Engine::Color Canvas::Pixel(int x, int y) const {
    // Outside the canvas the answer is transparent black, unlike an unpainted pixel, which is
    // transparent white.
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    return pixels[static_cast<size_t>(y) * w + x];
}

// Packs row by row with alpha in the top byte and colours not multiplied by it; opaque red becomes
// 0xFFFF0000.
std::vector<uint32_t> Canvas::ToArgb() const {
    std::vector<uint32_t> out(pixels.size());
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Engine::Color& p = pixels[i];
        out[i] = (byte(p.a) << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
    }
    return out;
}

std::vector<Engine::Vec2> Canvas::StarPoints(Engine::Vec2 centre, float outer, float inner, int tips) {
    constexpr float pi = std::numbers::pi_v<float>;
    std::vector<Engine::Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Starts at centre.y - outer and alternates outer and inner points; five tips give ten
        // points 36 degrees apart, in the outline order FillPolygon needs.
        const float angle = -pi / 2 + i * pi / tips;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

}  // namespace Render
