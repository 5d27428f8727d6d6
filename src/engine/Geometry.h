#pragma once
// Small value types of the view layer. Screen coordinates: x to the right, y downward, in reference
// pixels of the 720x1280 layout.

#include <cstdint>
#include <string_view>

namespace Engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    // "#RRGGBB" or "#RRGGBBAA"; anything else gives opaque white.
    static Color FromHex(std::string_view hex);
    friend bool operator==(const Color& p, const Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
};

}  // namespace Engine
