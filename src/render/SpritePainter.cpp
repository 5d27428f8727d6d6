/*
 * Paints the generic sprites from simple shapes and keeps the registry from sprite key to painter.
 * The constructor registers the built-in painters, Register adds or replaces entries, and
 * PaintSprite looks a key up and runs its function on the caller's canvas. Painters measure in
 * fractions of the canvas's square, so a sprite keeps its proportions at any size. Shapes are laid
 * down back to front, so the order of the calls decides what covers what.
 */
#include "render/SpritePainter.h"

#include <cmath>
#include <numbers>

#include "engine/Scene.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

Color Hex(const char* hex) { return Color::FromHex(hex); }

Vec2 At(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }

// The margin is a fraction of the width on all four sides, so a square stays square: 0.04 of a
// 100-pixel square leaves 92 pixels at offset 4.
Rect Inset(const Rect& r, float fraction) {
    const float d = r.width * fraction;
    return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

// A die face: a soft shadow, a darker rim below for depth and a bright face.
Rect PaintDieBody(Canvas& canvas, Color face, Color rim) {
    // Three bodies of equal width are stacked: the shadow reaches the bottom of this square, the
    // rim ends at 95% of its height and the face at 89%, which leaves a thin band of each showing
    // below.
    const Rect s = Inset(canvas.Square(), 0.04f);
    const float radius = s.width * 0.2f;
    canvas.FillRoundedRect({s.x, s.y + s.width * 0.05f, s.width, s.height * 0.95f}, radius, Color{0, 0, 0, 0.12f});
    canvas.FillRoundedRect({s.x, s.y, s.width, s.height * 0.95f}, radius, rim);
    const Rect top{s.x, s.y, s.width, s.height * 0.89f};
    canvas.FillRoundedRect(top, radius, face);
    canvas.Sheen(top, 0.25f, -0.03f);
    // Callers place pips and stars on the returned face, not on the whole die, so they look
    // centred on its top.
    return top;
}

// The count must be 1 to 6, because it picks a row of the spot table unchecked; the constructor
// passes only such values.
void PaintDice(Canvas& canvas, int pips) {
    const Rect face = PaintDieBody(canvas, Hex("#FFFFFF"), Hex("#D8D2CB"));
    static const Vec2 kSpots[6][6] = {
        {{0.5f, 0.5f}},
        {{0.28f, 0.28f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.5f, 0.5f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.28f, 0.72f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.5f, 0.5f}, {0.28f, 0.72f}, {0.72f, 0.72f}},
        {{0.28f, 0.25f}, {0.72f, 0.25f}, {0.28f, 0.5f}, {0.72f, 0.5f}, {0.28f, 0.75f}, {0.72f, 0.75f}},
    };
    // The single pip is red and larger, as on real dice.
    const Color ink = pips == 1 ? Hex("#E63950") : Hex("#2B2D42");
    const float radius = face.width * (pips == 1 ? 0.13f : 0.085f);
    for (int i = 0; i < pips; ++i) canvas.FillCircle(At(face, kSpots[pips - 1][i].x, kSpots[pips - 1][i].y), radius, ink);
}


void PaintJoker(Canvas& canvas) {
    const Rect face = PaintDieBody(canvas, Hex("#8E5CF7"), Hex("#5F3DC4"));
    const Vec2 c = At(face, 0.5f, 0.5f);
    canvas.FillPolygon(Canvas::StarPoints(c, face.width * 0.34f, face.width * 0.15f), Hex("#FFD43B"));
    canvas.FillPolygon(Canvas::StarPoints(c, face.width * 0.16f, face.width * 0.07f), Hex("#FFF3BF"));
}

// Two small dice leaning on each other: "a pair of this face".
void PaintPair(Canvas& canvas) {
    const Rect s = canvas.Square();
    // Two dice of 0.62 in opposite corners overlap by 0.24 of the width, and the second, at the
    // lower right, covers the first.
    const float size = s.width * 0.62f;
    const Color face = Hex("#FFFFFF"), rim = Hex("#D8D2CB"), ink = Hex("#2B2D42");
    for (const Vec2 corner : {Vec2{s.x, s.y}, Vec2{s.x + s.width - size, s.y + s.height - size}}) {
        const Rect die{corner.x, corner.y, size, size};
        canvas.FillRoundedRect(die, size * 0.22f, rim);
        const Rect top{die.x + size * 0.06f, die.y + size * 0.04f, size * 0.88f, size * 0.84f};
        canvas.FillRoundedRect(top, size * 0.2f, face);
        canvas.FillCircle(At(top, 0.3f, 0.3f), size * 0.09f, ink);
        canvas.FillCircle(At(top, 0.7f, 0.7f), size * 0.09f, ink);
    }
}

void PaintHeart(Canvas& canvas) {
    const Rect s = Inset(canvas.Square(), 0.06f);
    std::vector<Vec2> points;
    for (int i = 0; i < 96; ++i) {
        // One turn of the well-known heart curve in 96 steps. Its y points up while the canvas's y
        // grows downward, hence the minus below: at half a turn y is -17, which lands at 0.47 +
        // 0.5 = 0.97 of the height, the lower tip.
        const float t = i * 2 * kPi / 96;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({s.x + s.width * (0.5f + x / 34), s.y + s.height * (0.47f - y / 34)});
    }
    canvas.FillPolygon(points, Hex("#FF4D6D"));
    canvas.Sheen(s, 0.15f, -0.15f);
    canvas.FillEllipse({s.x + s.width * 0.2f, s.y + s.height * 0.2f, s.width * 0.2f, s.height * 0.14f},
                       Color{1, 1, 1, 0.55f});
}

void PaintCoin(Canvas& canvas) {
    const Rect s = Inset(canvas.Square(), 0.05f);
    const Vec2 c = s.Center();
    const float r = s.width / 2;
    // The dark disc reaches 1.02 r below the centre and the bright one only 0.92 r, so the strip
    // between them shows as the coin's edge.
    canvas.FillCircle({c.x, c.y + r * 0.06f}, r * 0.96f, Hex("#D9890B"));
    canvas.FillCircle({c.x, c.y - r * 0.02f}, r * 0.94f, Hex("#FFC233"));
    canvas.StrokeCircle({c.x, c.y - r * 0.02f}, r * 0.7f, r * 0.08f, Hex("#E8A317"));
    canvas.FillPolygon(Canvas::StarPoints({c.x, c.y - r * 0.02f}, r * 0.38f, r * 0.17f), Hex("#FFE08A"));
    canvas.FillEllipse({c.x - r * 0.62f, c.y - r * 0.7f, r * 0.45f, r * 0.28f}, Color{1, 1, 1, 0.5f});
}

void PaintDiamond(Canvas& canvas) {
    const Rect s = Inset(canvas.Square(), 0.08f);
    const Vec2 tl = At(s, 0.22f, 0.15f), tr = At(s, 0.78f, 0.15f), l = At(s, 0.0f, 0.38f), r = At(s, 1.0f, 0.38f),
               bottom = At(s, 0.5f, 0.95f);
    // The whole outline goes first in the base blue, which stays visible as the two lower side
    // facets; they have no polygon of their own. The other facets share corner points, so a corner
    // that moves must move in each polygon that uses it.
    canvas.FillPolygon({tl, tr, r, bottom, l}, Hex("#3A86FF"));
    canvas.FillPolygon({tl, tr, At(s, 0.72f, 0.38f), At(s, 0.28f, 0.38f)}, Hex("#A0E7FF"));
    canvas.FillPolygon({At(s, 0.28f, 0.38f), At(s, 0.72f, 0.38f), bottom}, Hex("#4CC9F0"));
    canvas.FillPolygon({tl, At(s, 0.28f, 0.38f), l}, Hex("#72DDF7"));
    canvas.FillPolygon({tr, r, At(s, 0.72f, 0.38f)}, Hex("#2F6FD6"));
}

void PaintStar(Canvas& canvas) {
    const Rect s = Inset(canvas.Square(), 0.03f);
    const Vec2 c = At(s, 0.5f, 0.54f);
    canvas.FillPolygon(Canvas::StarPoints({c.x, c.y + s.width * 0.03f}, s.width * 0.5f, s.width * 0.23f), Hex("#E8A317"));
    canvas.FillPolygon(Canvas::StarPoints(c, s.width * 0.48f, s.width * 0.22f), Hex("#FFC83D"));
    canvas.FillPolygon(Canvas::StarPoints({c.x, c.y - s.width * 0.02f}, s.width * 0.26f, s.width * 0.12f), Hex("#FFE38A"));
}

void PaintLock(Canvas& canvas) {
    const Rect s = Inset(canvas.Square(), 0.08f);
    const Vec2 hinge = At(s, 0.5f, 0.45f);
    const float ring = s.width * 0.24f;
    const float thickness = s.width * 0.1f;
    // The shackle: the upper half of a ring, with straight legs down into the body.
    canvas.FillShape(s, [&](float x, float y) {
        const float dx = x - hinge.x;
        // Below the hinge dy is held at 0, so only the sideways distance counts and the ring
        // continues as two vertical legs. The result is the distance from the middle of the band
        // less half its thickness, negative inside the band.
        const float dy = std::min(y - hinge.y, 0.0f);
        return std::abs(std::sqrt(dx * dx + dy * dy) - ring) - thickness / 2;
    }, Hex("#9AA3B5"));
    // The body starts at the height of the hinge and spans 0.12 to 0.88 of the width. It hides the
    // legs, which lie within 0.21 to 0.79, so it must be painted after the shackle.
    const Rect body = {s.x + s.width * 0.12f, s.y + s.height * 0.45f, s.width * 0.76f, s.height * 0.55f};
    canvas.FillRoundedRect(body, s.width * 0.1f, Hex("#5C677D"));
    canvas.Sheen(body, 0.18f, -0.08f);
    const Vec2 hole = At(body, 0.5f, 0.42f);
    canvas.FillCircle(hole, s.width * 0.07f, Hex("#2B2D42"));
    canvas.FillRoundedRect({hole.x - s.width * 0.03f, hole.y, s.width * 0.06f, s.height * 0.16f}, s.width * 0.03f,
                           Hex("#2B2D42"));
}

void PaintArrow(Canvas& canvas, bool left) {
    const Rect s = Inset(canvas.Square(), 0.2f);
    // Two strokes meet at the tip; the left and right versions mirror each other about the middle,
    // 0.25 against 0.75 and 0.68 against 0.32.
    const float tipX = left ? 0.25f : 0.75f;
    const float tailX = left ? 0.68f : 0.32f;
    const float width = s.width * 0.2f;
    const Color white = Hex("#FFFFFF");
    canvas.StrokeLine(At(s, tailX, 0.08f), At(s, tipX, 0.5f), width, white);
    canvas.StrokeLine(At(s, tipX, 0.5f), At(s, tailX, 0.92f), width, white);
}

}  // namespace

SpritePainter::SpritePainter() {
    // The lambda captures pips by value, because it runs long after the loop variable is gone.
    for (int pips = 1; pips <= 6; ++pips)
        Register("dice_" + std::to_string(pips), [pips](Canvas& canvas) { PaintDice(canvas, pips); });
    Register("dice_joker", PaintJoker);
    Register("dice_symbol", [](Canvas& canvas) { PaintDice(canvas, 5); });
    Register("pair_symbol", PaintPair);
    Register("heart", PaintHeart);
    Register("coin", PaintCoin);
    Register("diamond", PaintDiamond);
    Register("star", PaintStar);
    Register("lock", PaintLock);
    Register("arrow_left", [](Canvas& canvas) { PaintArrow(canvas, true); });
    Register("arrow_right", [](Canvas& canvas) { PaintArrow(canvas, false); });
}

SpritePainter& SpritePainter::For(Engine::Scene& scene) { return scene.services().GetOrCreate<SpritePainter>(); }

void SpritePainter::Register(const std::string& key, Paint paint) {
    painters[key] = std::move(paint);
    // Counts registrations, not keys, so replacing a painter raises it too; the constructor's
    // calls leave it at 16.
    ++version;
}

bool SpritePainter::Has(const std::string& key) const { return painters.count(key) > 0; }

std::vector<std::string> SpritePainter::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, paint] : painters) keys.push_back(key);
    return keys;
}

bool SpritePainter::PaintSprite(const std::string& key, Canvas& canvas) const {
    auto it = painters.find(key);
    // An empty function is refused as well, because calling it would throw std::bad_function_call.
    // On false the canvas is left untouched.
    if (it == painters.end() || !it->second) return false;
    it->second(canvas);
    return true;
}

}  // namespace Render
