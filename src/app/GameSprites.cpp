/*
 * Paints the game's pictures with vector calls on a Canvas and hands them, by key, to the scene's
 * sprite painters. Positions and sizes are fractions of the canvas, turned into canvas units by
 * At, Part and Inset, so a picture scales with the canvas it is given. Coins, hearts, dice, swords
 * and other small marks are helpers that the larger painters place and tint. Painting works back
 * to front: later calls cover earlier ones, so the order of calls inside a painter is part of the
 * picture. Painters() ties the keys to the functions and is the single source for both Register
 * and Keys.
 */
#include "app/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "engine/Scene.h"
#include "render/Canvas.h"
#include "render/SpritePainter.h"

namespace App {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;
using Render::Canvas;

constexpr float kPi = std::numbers::pi_v<float>;

Color Hex(const char* hex) { return Color::FromHex(hex); }
Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }
// Maps fractions of a rectangle to a point: 0 is the left or top edge, 1 the right or bottom, and
// y grows downwards. Fractions are not clamped, so values outside 0..1 land outside the rectangle.
Vec2 At(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }
Rect Part(const Rect& r, float fx, float fy, float fw, float fh) {
    return {r.x + r.width * fx, r.y + r.height * fy, r.width * fw, r.height * fh};
}
// Takes the same fraction off both ends of each axis, so 0.08 leaves the middle 84%. The margin
// follows each side's own length: on a canvas that is not square it is wider along the longer
// side. From 0.5 upwards nothing is left.
Rect Inset(const Rect& r, float fraction) { return Part(r, fraction, fraction, 1 - 2 * fraction, 1 - 2 * fraction); }
Rect Whole(const Canvas& c) { return {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())}; }

// These colours are set up by a call to FromHex as the program starts, so FromHex must not depend
// on globals of another source file that may not be initialised yet.
const Color kInk = Hex("#2B2D42");
const Color kWhite = Hex("#FFFFFF");


// --- Small marks shared by the icons -------------------------------------------------------------

void PlusBadge(Canvas& c, const Rect& s, Color fill) {
    // Centre, radius and white ring add up to the edge of the square: 0.77 + 0.2 + 0.03 = 1.0.
    // Enlarging one of them without reducing another pushes the badge over the edge.
    const Vec2 centre = At(s, 0.77f, 0.77f);
    const float r = s.width * 0.2f;
    c.FillCircle(centre, r + s.width * 0.03f, kWhite);
    c.FillCircle(centre, r, fill);
    c.StrokeLine({centre.x - r * 0.5f, centre.y}, {centre.x + r * 0.5f, centre.y}, r * 0.3f, kWhite);
    c.StrokeLine({centre.x, centre.y - r * 0.5f}, {centre.x, centre.y + r * 0.5f}, r * 0.3f, kWhite);
}

// The darker disc sits 0.08 r lower and is slightly larger than the face, so it shows as a
// crescent 0.12 r thick at the bottom. The coin therefore reaches 1.08 r below its centre, which
// matters when placing it near an edge.
void Coin(Canvas& c, Vec2 centre, float r) {
    c.FillCircle({centre.x, centre.y + r * 0.08f}, r, Hex("#D9890B"));
    c.FillCircle(centre, r * 0.96f, Hex("#FFC233"));
    c.StrokeCircle(centre, r * 0.68f, r * 0.1f, Hex("#E8A317"));
    c.FillPolygon(Canvas::StarPoints(centre, r * 0.38f, r * 0.17f), Hex("#FFE08A"));
}

void Heart(Canvas& c, const Rect& s, Color color) {
    // Traces the well-known parametric heart curve in 72 steps of 5 degrees. Its x runs from -16
    // to 16, and dividing by 34 fits that into 0.03..0.97 of the width.
    std::vector<Vec2> points;
    for (int i = 0; i < 72; ++i) {
        const float t = i * 2 * kPi / 72;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        // The curve's y points up while the canvas's points down, hence the minus sign below. At t
        // = 0 y is 5, which puts the notch at 0.47 - 5/34, about 0.32 of the height; at t = pi it
        // is -17, which puts the lower tip at 0.97.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({s.x + s.width * (0.5f + x / 34), s.y + s.height * (0.47f - y / 34)});
    }
    c.FillPolygon(points, color);
    c.FillEllipse(Part(s, 0.2f, 0.2f, 0.2f, 0.14f), Color{1, 1, 1, 0.5f});
}

void Diamond(Canvas& c, const Rect& s) {
    const Vec2 tl = At(s, 0.22f, 0.15f), tr = At(s, 0.78f, 0.15f), l = At(s, 0, 0.38f), r = At(s, 1, 0.38f),
               bottom = At(s, 0.5f, 0.95f);
    // The whole outline goes down first in the darkest blue, and the three lighter facets cover
    // parts of it. What stays uncovered forms the shaded right side and the lower flanks, so this
    // fill must stay first.
    c.FillPolygon({tl, tr, r, bottom, l}, Hex("#3A86FF"));
    c.FillPolygon({tl, tr, At(s, 0.72f, 0.38f), At(s, 0.28f, 0.38f)}, Hex("#A0E7FF"));
    c.FillPolygon({At(s, 0.28f, 0.38f), At(s, 0.72f, 0.38f), bottom}, Hex("#4CC9F0"));
    c.FillPolygon({tl, At(s, 0.28f, 0.38f), l}, Hex("#72DDF7"));
}

// A white die seen from the front, with the given pips (0: blank face).
Rect DieFace(Canvas& c, const Rect& s, Color face = kWhite) {
    // The side of the die: it ends at the full height while the face stops at 0.92, which leaves a
    // strip of 0.08 visible below.
    c.FillRoundedRect({s.x, s.y + s.height * 0.06f, s.width, s.height * 0.94f}, s.width * 0.2f, Hex("#B8B0A6"));
    const Rect top{s.x, s.y, s.width, s.height * 0.92f};
    c.FillRoundedRect(top, s.width * 0.2f, face);
    c.StrokeRoundedRect(top, s.width * 0.2f, s.width * 0.03f, WithAlpha(kInk, 0.25f));
    // Callers place marks on this rectangle rather than on the one they passed in, so pips and
    // question marks are centred on the face and not on the face plus its side.
    return top;
}

// pips must be 0 to 6. It picks row pips - 1 of the table and also says how many of that row's
// places are used; the rest of a short row is zero-filled and must not be drawn. With 0 the loop
// body does not run, so the row index -1 is not evaluated; 7 would read past the table.
void Pips(Canvas& c, const Rect& face, int pips) {
    static const float kSpots[6][6][2] = {
        {{0.5f, 0.5f}},
        {{0.28f, 0.28f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.5f, 0.5f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.28f, 0.72f}, {0.72f, 0.72f}},
        {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.5f, 0.5f}, {0.28f, 0.72f}, {0.72f, 0.72f}},
        {{0.28f, 0.25f}, {0.72f, 0.25f}, {0.28f, 0.5f}, {0.72f, 0.5f}, {0.28f, 0.75f}, {0.72f, 0.75f}}};
    for (int i = 0; i < pips; ++i)
        c.FillCircle(At(face, kSpots[pips - 1][i][0], kSpots[pips - 1][i][1]), face.width * 0.09f, kInk);
}

void QuestionMark(Canvas& c, const Rect& box, float width, Color color) {
    // The radius comes from the box's width for both axes, so the hook stays round in a box that
    // is taller than wide.
    const Vec2 centre = At(box, 0.5f, 0.3f);
    const float r = box.width * 0.3f;
    std::vector<Vec2> arc;
    for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to 2.25 pi. As y points down, that starts at the left, passes
        // over the top and the right and stops 45 degrees below the right, where the stem takes
        // over.
        const float a = kPi * (1.0f + i * 1.25f / 12);
        arc.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    for (size_t i = 1; i < arc.size(); ++i) c.StrokeLine(arc[i - 1], arc[i], width, color);
    c.StrokeLine(arc.back(), At(box, 0.5f, 0.68f), width, color);
    c.FillCircle(At(box, 0.5f, 0.9f), width * 0.65f, color);
}

void Sword(Canvas& c, Vec2 hilt, Vec2 tip, float width) {
    const Vec2 along = tip - hilt;
    // The floor keeps the division below from being by zero when hilt and tip coincide.
    const float length = std::max(std::sqrt(along.x * along.x + along.y * along.y), 0.001f);
    // The unit vector across the blade. Offsets along it give blade, guard and grip their
    // thickness in whatever direction the sword points.
    const Vec2 n{-along.y / length, along.x / length};
    // The first 18% of the way from hilt to tip is the grip; the blade and the guard start here.
    // The blade keeps its full width until 8% before the tip and then narrows to the point.
    const Vec2 base = hilt + along * 0.18f;
    c.FillPolygon({base + n * (width * 0.5f), tip - along * 0.08f + n * (width * 0.5f), tip,
                   tip - along * 0.08f - n * (width * 0.5f), base - n * (width * 0.5f)},
                  Hex("#DEE2E6"));
    c.StrokeLine(base + along * 0.02f, tip - along * 0.1f, width * 0.18f, Hex("#ADB5BD"));
    c.StrokeLine(base + n * (width * 1.3f), base - n * (width * 1.3f), width * 0.55f, Hex("#E8A317"));
    c.StrokeLine(hilt, base, width * 0.5f, Hex("#8D5524"));
    c.FillCircle(hilt, width * 0.4f, Hex("#E8A317"));
}

// Points up: the head fills the upper half of the rectangle at full width, the shaft the lower
// half between 0.3 and 0.7.
void Arrow(Canvas& c, const Rect& s, Color color) {
    c.FillPolygon({At(s, 0.5f, 0), At(s, 1, 0.5f), At(s, 0.7f, 0.5f), At(s, 0.7f, 1), At(s, 0.3f, 1), At(s, 0.3f, 0.5f),
                   At(s, 0, 0.5f)},
                  color);
}

Rect IconSquare(Canvas& c) { return Inset(c.Square(), 0.08f); }

// --- Reward icons --------------------------------------------------------------------------------

void LevelUp(Canvas& c, int step) {
    const Rect s = IconSquare(c);
    c.FillCircle(s.Center(), s.width * 0.48f, Hex("#D3F9D8"));
    // Step 1 is one large arrow, and any other value gives two. The second is painted over the
    // first, whose right edge (0.52) passes its left one (0.46).
    if (step == 1) {
        Arrow(c, Part(s, 0.25f, 0.12f, 0.5f, 0.72f), Hex("#2F9E44"));
    } else {
        Arrow(c, Part(s, 0.08f, 0.22f, 0.44f, 0.62f), Hex("#2F9E44"));
        Arrow(c, Part(s, 0.46f, 0.08f, 0.44f, 0.66f), Hex("#37B24D"));
    }
    c.FillPolygon(Canvas::StarPoints(At(s, 0.8f, 0.2f), s.width * 0.14f, s.width * 0.06f), Hex("#FFC83D"));
}

void Coins(Canvas& c, int amount) {
    const Rect s = IconSquare(c);
    // The amount selects a picture, not a number of coins: 1 is a single large coin, anything else
    // a pile of three. The upper coin of the pile comes last and so lies over the other two.
    if (amount == 1) {
        Coin(c, At(s, 0.5f, 0.48f), s.width * 0.4f);
        return;
    }
    Coin(c, At(s, 0.33f, 0.62f), s.width * 0.3f);
    Coin(c, At(s, 0.67f, 0.62f), s.width * 0.3f);
    Coin(c, At(s, 0.5f, 0.34f), s.width * 0.3f);
}

void ExtraRoll(Canvas& c) {
    const Rect s = IconSquare(c);
    const Vec2 centre = s.Center();
    const float r = s.width * 0.36f;
    c.FillCircle(centre, s.width * 0.48f, Hex("#D0EBFF"));
    std::vector<Vec2> arc;
    for (int i = 0; i <= 20; ++i) {
        // Runs from -63 to 207 degrees in 20 steps of 13.5, three quarters of a circle. With y
        // pointing down, the quarter left open is at the top.
        const float a = -kPi * 0.35f + i * kPi * 1.5f / 20;
        arc.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    for (size_t i = 1; i < arc.size(); ++i) c.StrokeLine(arc[i - 1], arc[i], s.width * 0.1f, Hex("#1C7ED6"));
    // The arrowhead belongs to the start of the arc, at the upper right. Its corners are fixed
    // offsets that suit this angle, so a change of the start angle needs new offsets too.
    const Vec2 end = arc.front();
    c.FillPolygon({{end.x - s.width * 0.14f, end.y - s.width * 0.02f}, {end.x + s.width * 0.12f, end.y - s.width * 0.1f},
                   {end.x + s.width * 0.04f, end.y + s.width * 0.16f}},
                  Hex("#1C7ED6"));
    Pips(c, Part(s, 0.3f, 0.3f, 0.4f, 0.4f), 1);
}

void RandomDie(Canvas& c) {
    const Rect s = IconSquare(c);
    const Rect face = DieFace(c, s, Hex("#E5DBFF"));
    QuestionMark(c, Inset(face, 0.22f), s.width * 0.1f, Hex("#7048E8"));
}

void DieIncrease(Canvas& c) {
    const Rect s = IconSquare(c);
    // The die takes the upper left 80% to leave the corner to the badge. Its lower right pip,
    // centred near (0.58, 0.53) with a radius of 0.07, just clears the badge's ring, which reaches
    // 0.23 from (0.77, 0.77).
    const Rect face = DieFace(c, Part(s, 0, 0, 0.8f, 0.8f));
    Pips(c, face, 5);
    PlusBadge(c, s, Hex("#2F9E44"));
}

void DiceFull(Canvas& c) {
    const Rect s = IconSquare(c);
    // DieFace runs first, as the argument of Pips, so the pips land on a face that is already
    // painted.
    Pips(c, DieFace(c, Part(s, 0.3f, 0.0f, 0.44f, 0.44f)), 6);
    Pips(c, DieFace(c, Part(s, 0.04f, 0.48f, 0.44f, 0.44f)), 6);
    Pips(c, DieFace(c, Part(s, 0.52f, 0.48f, 0.44f, 0.44f)), 6);
}

void Hearts(Canvas& c, int amount) {
    const Rect s = IconSquare(c);
    // As with the coins, 1 is one large heart and any other amount the pair, with the smaller,
    // paler heart behind.
    if (amount == 1) {
        Heart(c, Inset(s, 0.06f), Hex("#FF4D6D"));
        return;
    }
    Heart(c, Part(s, 0.0f, 0.05f, 0.66f, 0.66f), Hex("#FF8FA3"));
    Heart(c, Part(s, 0.3f, 0.3f, 0.7f, 0.7f), Hex("#FF4D6D"));
}

void DiamondReward(Canvas& c) {
    const Rect s = IconSquare(c);
    Diamond(c, Inset(s, 0.08f));
    c.FillPolygon(Canvas::StarPoints(At(s, 0.85f, 0.12f), s.width * 0.12f, s.width * 0.03f, 4), kWhite);
    c.FillPolygon(Canvas::StarPoints(At(s, 0.12f, 0.8f), s.width * 0.08f, s.width * 0.02f, 4), Hex("#A0E7FF"));
}

void AttackMulti(Canvas& c) {
    const Rect s = IconSquare(c);
    c.FillCircle(s.Center(), s.width * 0.48f, Hex("#FFE3E3"));
    // The two swords mirror each other around the middle and cross at about (0.5, 0.51). The red
    // dot comes after both so that it covers the crossing.
    Sword(c, At(s, 0.2f, 0.82f), At(s, 0.86f, 0.14f), s.width * 0.13f);
    Sword(c, At(s, 0.8f, 0.82f), At(s, 0.14f, 0.14f), s.width * 0.13f);
    c.FillCircle(At(s, 0.5f, 0.5f), s.width * 0.07f, Hex("#F03E3E"));
}

void Attack(Canvas& c) {
    const Rect s = IconSquare(c);
    c.FillCircle(s.Center(), s.width * 0.48f, Hex("#FFE3E3"));
    Sword(c, At(s, 0.2f, 0.8f), At(s, 0.82f, 0.16f), s.width * 0.14f);
    // The attack it adds is written on the tile's badge in the text font: painted digits were misread.
}

void RandomDiceTile(Canvas& c) {
    const Rect s = IconSquare(c);
    // A grid of two by two: i % 2 is the column and the integer division i / 2 the row. Cells of
    // 0.44 at 0.04 and 0.52 leave gaps of 0.04 between them.
    for (int i = 0; i < 4; ++i)
        c.FillRoundedRect(Part(s, 0.04f + (i % 2) * 0.48f, 0.04f + (i / 2) * 0.48f, 0.44f, 0.44f), s.width * 0.08f,
                          i == 3 ? Hex("#FFD43B") : Hex("#CED4DA"));
    // Centred across the yellow cell, i = 3, which spans 0.52 to 0.96; the box must move with that
    // cell if the grid changes.
    QuestionMark(c, Part(s, 0.6f, 0.56f, 0.28f, 0.32f), s.width * 0.06f, kInk);
}

// --- Items, tickets and packs --------------------------------------------------------------------

void Potion(Canvas& c, Color liquid, int mark) {
    // Built from the back: cork, neck, glass, then the liquid in a smaller circle so that a rim of
    // glass shows around it. The mark in white comes last.
    const Rect s = IconSquare(c);
    c.FillRoundedRect(Part(s, 0.38f, 0.02f, 0.24f, 0.14f), s.width * 0.04f, Hex("#A47148"));
    c.FillRect(Part(s, 0.41f, 0.14f, 0.18f, 0.2f), Color{0.85f, 0.93f, 1, 0.9f});
    c.FillCircle(At(s, 0.5f, 0.62f), s.width * 0.36f, Color{0.85f, 0.93f, 1, 0.9f});
    c.FillCircle(At(s, 0.5f, 0.64f), s.width * 0.31f, liquid);
    c.Sheen(Part(s, 0.14f, 0.3f, 0.72f, 0.7f), 0.2f, -0.15f);
    c.FillEllipse(Part(s, 0.28f, 0.42f, 0.14f, 0.2f), Color{1, 1, 1, 0.55f});
    const Vec2 m = At(s, 0.55f, 0.66f);
    const float r = s.width * 0.13f;
    // The mark tells potions apart by shape as well as colour: 0 is a star, 1 a rhombus, 2 a plus.
    // Other values leave the bottle unmarked.
    if (mark == 0) c.FillPolygon(Canvas::StarPoints(m, r, r * 0.45f), kWhite);
    if (mark == 1) c.FillPolygon({{m.x, m.y - r}, {m.x + r, m.y}, {m.x, m.y + r}, {m.x - r, m.y}}, kWhite);
    if (mark == 2) {
        c.StrokeLine({m.x - r, m.y}, {m.x + r, m.y}, r * 0.45f, kWhite);
        c.StrokeLine({m.x, m.y - r}, {m.x, m.y + r}, r * 0.45f, kWhite);
    }
}

void Ticket(Canvas& c, Color paper, Color edge) {
    const Rect s = Inset(c.Square(), 0.06f);
    const Rect t = Part(s, 0, 0.2f, 1, 0.6f);
    c.FillRoundedRect({t.x, t.y + s.width * 0.03f, t.width, t.height}, s.width * 0.08f, WithAlpha(edge, 0.8f));
    c.FillRoundedRect(t, s.width * 0.08f, paper);
    c.Sheen(t, 0.35f, -0.1f);
    // Notches on both sides and a perforation line.
    c.FillCircle(At(t, 0, 0.5f), s.width * 0.07f, Color{1, 1, 1, 0});
    // Six dots from 0.12 to 0.87 of the height form the perforation; it sits at 0.3 of the width,
    // which leaves the larger part of the ticket to the star.
    for (int i = 0; i < 6; ++i) c.FillCircle(At(t, 0.3f, 0.12f + i * 0.15f), s.width * 0.015f, edge);
    c.FillPolygon(Canvas::StarPoints(At(t, 0.64f, 0.5f), t.height * 0.36f, t.height * 0.16f), edge);
    c.FillPolygon(Canvas::StarPoints(At(t, 0.64f, 0.5f), t.height * 0.22f, t.height * 0.1f), kWhite);
}

void DiamondPack(Canvas& c, int size) {
    const Rect s = Inset(c.Square(), 0.06f);
    // The backing grows with the size: none for 0 and 1, an ellipse from 2, and a pouch as well
    // for 3. It is painted before the gems, which must lie on top.
    if (size >= 2) c.FillEllipse(Part(s, 0.05f, 0.7f, 0.9f, 0.26f), Hex("#BAC8FF"));
    if (size == 3) {
        c.FillRoundedRect(Part(s, 0.18f, 0.35f, 0.64f, 0.55f), s.width * 0.2f, Hex("#A47148"));
        c.FillRoundedRect(Part(s, 0.3f, 0.28f, 0.4f, 0.12f), s.width * 0.05f, Hex("#7F5539"));
    }
    // size must be 0 to 3: it picks the row of places, and size + 1 is the number of gems in that
    // row. Size 2, for example, draws three gems, the last one overlapping the two below it.
    const int count = size + 1;
    static const float kPlaces[4][4][3] = {{{0.2f, 0.2f, 0.6f}},
                                           {{0.08f, 0.3f, 0.5f}, {0.42f, 0.2f, 0.5f}},
                                           {{0.04f, 0.38f, 0.44f}, {0.52f, 0.38f, 0.44f}, {0.28f, 0.12f, 0.46f}},
                                           {{0.06f, 0.5f, 0.4f}, {0.54f, 0.5f, 0.4f}, {0.3f, 0.02f, 0.42f}, {0.3f, 0.4f, 0.42f}}};
    for (int i = 0; i < count; ++i) {
        // Left, top and side length as fractions of the square; the side serves for both width and
        // height.
        const float* p = kPlaces[size][i];
        Diamond(c, Part(s, p[0], p[1], p[2], p[2]));
    }
}

// --- Popup art -----------------------------------------------------------------------------------

Color GradeColor(int grade) {
    // Grades outside 0..2 take the nearest colour, so 5 gives the same gold as 2.
    static const char* kColors[] = {"#74C0FC", "#B197FC", "#FFC83D"};
    return Hex(kColors[std::clamp(grade, 0, 2)]);
}

void GachaTitle(Canvas& c, int grade) {
    const Rect r = Inset(Whole(c), 0.04f);
    const Color main = GradeColor(grade);
    // The ribbon's tails, with a notch cut into their outer ends. They reach in to 0.14 while the
    // band starts at 0.08, so the band painted next hides the joint.
    c.FillPolygon({At(r, 0, 0.3f), At(r, 0.14f, 0.3f), At(r, 0.14f, 0.95f), At(r, 0, 0.95f), At(r, 0.06f, 0.62f)},
                  WithAlpha(main, 0.75f));
    c.FillPolygon({At(r, 1, 0.3f), At(r, 0.86f, 0.3f), At(r, 0.86f, 0.95f), At(r, 1, 0.95f), At(r, 0.94f, 0.62f)},
                  WithAlpha(main, 0.75f));
    const Rect band = Part(r, 0.08f, 0.1f, 0.84f, 0.72f);
    c.FillRoundedRect(band, band.height * 0.2f, main);
    c.Sheen(band, 0.3f, -0.15f);
    // Draws grade + 1 stars centred on the band's top edge. For grade 2 they sit at 0.38, 0.5 and
    // 0.62, for grade 1 at 0.44 and 0.56; dividing by 2.0f keeps the half step that an integer
    // division would drop.
    for (int i = 0; i <= grade; ++i)
        c.FillPolygon(Canvas::StarPoints(At(band, 0.5f + (i - grade / 2.0f) * 0.12f, 0.0f), band.height * 0.22f,
                                 band.height * 0.1f),
                      Hex("#FFF3BF"));
}

void GachaBackground(Canvas& c, int grade) {
    const Rect r = Whole(c);
    const Color main = GradeColor(grade);
    c.FillRoundedRect(r, r.width * 0.06f, Hex("#1F2041"));
    const Vec2 centre = At(r, 0.5f, 0.42f);
    // A burst around the prize, kept clear of the panel's rounded corners.
    const float reach = std::min(r.width, r.height) * 0.48f;
    // Stepping by 2 through 16 slices of 22.5 degrees paints eight wedges with gaps of equal width
    // between them.
    for (int i = 0; i < 16; i += 2) {
        const float a0 = i * kPi / 8, a1 = (i + 1) * kPi / 8;
        c.FillPolygon({centre, {centre.x + reach * std::cos(a0), centre.y + reach * std::sin(a0)},
                       {centre.x + reach * std::cos(a1), centre.y + reach * std::sin(a1)}},
                      WithAlpha(main, 0.18f));
    }
    // Two translucent discs overlap, so the glow grows stronger towards the middle, where the
    // smaller one lies on the larger.
    c.FillCircle(centre, r.width * 0.3f, WithAlpha(main, 0.25f));
    c.FillCircle(centre, r.width * 0.18f, WithAlpha(main, 0.35f));
    c.StrokeRoundedRect(Inset(r, 0.01f), r.width * 0.06f, r.width * 0.02f, main);
}

void PopupBase(Canvas& c, Color rim, Color face) {
    const Rect r = Inset(Whole(c), 0.01f);
    // The corner radius follows the shorter side, so wide and tall popups keep moderate corners.
    const float radius = std::min(r.width, r.height) * 0.08f;
    c.FillRoundedRect({r.x, r.y + r.height * 0.015f, r.width, r.height}, radius, Color{0, 0, 0, 0.18f});
    c.FillRoundedRect(r, radius, rim);
    // The inset is a share of each side, so the rim is uneven on an oblong popup: at 400 by 200 it
    // is about 10 wide at the sides and 5 above and below. The inner radius is reduced to follow
    // the outer corner.
    c.FillRoundedRect(Inset(r, 0.025f), radius * 0.8f, face);
}

void PopupContents(Canvas& c, Color tint) {
    const Rect r = Inset(Whole(c), 0.02f);
    c.FillRoundedRect(r, std::min(r.width, r.height) * 0.1f, tint);
}

// --- Battle figures ------------------------------------------------------------------------------

void Hero(Canvas& c) {
    // The figure is layered from the ground up: shadow, cape, body over the cape, head, helmet
    // over the head, then sword and shield in front. Moving a call changes what hides what.
    const Rect s = Inset(c.Square(), 0.04f);
    c.FillEllipse(Part(s, 0.2f, 0.88f, 0.6f, 0.1f), Color{0, 0, 0, 0.18f});
    // Cape, body, head with a helmet, shield and sword.
    c.FillPolygon({At(s, 0.32f, 0.42f), At(s, 0.68f, 0.42f), At(s, 0.78f, 0.88f), At(s, 0.22f, 0.88f)}, Hex("#C92A2A"));
    c.FillRoundedRect(Part(s, 0.32f, 0.44f, 0.36f, 0.36f), s.width * 0.08f, Hex("#4263EB"));
    c.FillRect(Part(s, 0.32f, 0.62f, 0.36f, 0.05f), Hex("#E8A317"));
    c.FillRoundedRect(Part(s, 0.35f, 0.78f, 0.12f, 0.12f), s.width * 0.03f, Hex("#495057"));
    c.FillRoundedRect(Part(s, 0.53f, 0.78f, 0.12f, 0.12f), s.width * 0.03f, Hex("#495057"));
    c.FillCircle(At(s, 0.5f, 0.3f), s.width * 0.16f, Hex("#FFD8A8"));
    c.FillCircle(At(s, 0.44f, 0.31f), s.width * 0.022f, kInk);
    c.FillCircle(At(s, 0.56f, 0.31f), s.width * 0.022f, kInk);
    // FillShape is given a function that is negative inside the shape and positive outside, in the
    // same coordinates as At returns. The rectangle has to enclose the part that should show.
    c.FillShape(Part(s, 0.3f, 0.1f, 0.4f, 0.2f), [&](float x, float y) {
        const Vec2 centre = At(s, 0.5f, 0.28f);
        const float d = std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) - s.width * 0.18f;
        // Taking the larger of two distances keeps the area inside both: the circle of radius 0.18
        // and the half plane above 0.24. That leaves a dome, which ends above the eyes at 0.31.
        return std::max(d, y - (centre.y - s.width * 0.04f));
    }, Hex("#ADB5BD"));
    c.FillPolygon({At(s, 0.5f, 0.04f), At(s, 0.55f, 0.13f), At(s, 0.45f, 0.13f)}, Hex("#E03131"));
    Sword(c, At(s, 0.78f, 0.66f), At(s, 0.95f, 0.2f), s.width * 0.07f);
    // The shield is the same outline twice, gold and then a smaller blue one, which leaves a gold
    // border.
    c.FillPolygon({At(s, 0.1f, 0.48f), At(s, 0.34f, 0.48f), At(s, 0.34f, 0.68f), At(s, 0.22f, 0.8f), At(s, 0.1f, 0.68f)},
                  Hex("#E8A317"));
    c.FillPolygon({At(s, 0.14f, 0.52f), At(s, 0.3f, 0.52f), At(s, 0.3f, 0.66f), At(s, 0.22f, 0.74f), At(s, 0.14f, 0.66f)},
                  Hex("#4263EB"));
}

void Eyes(Canvas& c, const Rect& s, float y, float spread, float size, Color white, Color pupil) {
    // Mirrors one eye around the middle of the figure; the pupil is half as large and sits 0.01
    // lower, for a slightly downward look.
    for (float side : {-1.0f, 1.0f}) {
        c.FillCircle(At(s, 0.5f + side * spread, y), s.width * size, white);
        c.FillCircle(At(s, 0.5f + side * spread, y + 0.01f), s.width * size * 0.5f, pupil);
    }
}

// The bramble troll of the first world: a mossy lump with tusks and thorns.
void Troll(Canvas& c, const Rect& s) {
    c.FillEllipse(Part(s, 0.12f, 0.86f, 0.76f, 0.1f), Color{0, 0, 0, 0.18f});
    c.FillShape(s, [&](float x, float y) {
        const Vec2 centre = At(s, 0.5f, 0.62f);
        // An ellipse with two vertical radii, 0.42 above its centre and 0.28 below, so the body is
        // tall on top and flat at the base: it spans 0.2 to 0.9 of the height.
        const float dx = (x - centre.x) / (s.width * 0.4f), dy = (y - centre.y) / (s.width * (y < centre.y ? 0.42f : 0.28f));
        // The root is 1 on the outline whatever the radii; subtracting 1 and scaling by 0.3 of the
        // width turns it into an approximate distance, negative inside.
        return (std::sqrt(dx * dx + dy * dy) - 1) * s.width * 0.3f;
    }, Hex("#51CF66"));
    c.Sheen(s, 0.25f, -0.2f);
    c.FillEllipse(Part(s, 0.26f, 0.34f, 0.14f, 0.1f), Color{1, 1, 1, 0.6f});
    Eyes(c, s, 0.56f, 0.13f, 0.07f, kWhite, kInk);
    c.StrokeLine(At(s, 0.32f, 0.45f), At(s, 0.44f, 0.5f), s.width * 0.03f, kInk);
    c.StrokeLine(At(s, 0.68f, 0.45f), At(s, 0.56f, 0.5f), s.width * 0.03f, kInk);
    c.FillEllipse(Part(s, 0.4f, 0.68f, 0.2f, 0.08f), Hex("#2B8A3E"));
    c.FillPolygon({At(s, 0.41f, 0.69f), At(s, 0.45f, 0.69f), At(s, 0.43f, 0.6f)}, kWhite);
    c.FillPolygon({At(s, 0.55f, 0.69f), At(s, 0.59f, 0.69f), At(s, 0.57f, 0.6f)}, kWhite);
    // Five thorns whose bases follow the curve of the back: the heights are 0.4, 0.35, 0.3, 0.35
    // and 0.4 from left to right.
    for (int i = 0; i < 5; ++i) {
        const Vec2 base = At(s, 0.22f + i * 0.14f, 0.3f + std::abs(i - 2) * 0.05f);
        c.FillPolygon({base + Vec2{-s.width * 0.04f, 0}, base + Vec2{s.width * 0.04f, 0},
                       base + Vec2{0, -s.width * 0.1f}},
                      Hex("#8D5524"));
    }
}

// The sand pharaoh of the second world: a striped headdress over a golden mask and a robe.
void Pharaoh(Canvas& c, const Rect& s) {
    c.FillEllipse(Part(s, 0.16f, 0.88f, 0.68f, 0.1f), Color{0, 0, 0, 0.18f});
    const Color gold = Hex("#FAB005"), blue = Hex("#1864AB");
    c.FillPolygon({At(s, 0.3f, 0.5f), At(s, 0.7f, 0.5f), At(s, 0.82f, 0.9f), At(s, 0.18f, 0.9f)}, Hex("#F1E3C8"));
    c.FillRect(Part(s, 0.3f, 0.62f, 0.4f, 0.06f), gold);
    c.FillPolygon({At(s, 0.24f, 0.2f), At(s, 0.76f, 0.2f), At(s, 0.84f, 0.58f), At(s, 0.16f, 0.58f)}, gold);
    // The stripes widen with the headdress and stay centred: the first starts at 0.24 and is 0.52
    // wide, the last starts at 0.18 and is 0.64 wide, so both have their middle at 0.5.
    for (int i = 0; i < 4; ++i)
        c.FillRect(Part(s, 0.18f + 0.02f * (3 - i), 0.28f + i * 0.08f, 0.64f - 0.04f * (3 - i), 0.035f), blue);
    // The rounded crown comes after the stripes and covers the middle of the top one; the mask is
    // then painted over both.
    c.FillShape(Part(s, 0.3f, 0.04f, 0.4f, 0.3f), [&](float x, float y) {
        const Vec2 centre = At(s, 0.5f, 0.22f);
        const float dx = x - centre.x, dy = y - centre.y;
        return std::sqrt(dx * dx + dy * dy) - s.width * 0.2f;
    }, gold);
    c.FillRoundedRect(Part(s, 0.37f, 0.16f, 0.26f, 0.3f), s.width * 0.08f, Hex("#E8A317"));
    Eyes(c, s, 0.27f, 0.06f, 0.035f, kWhite, kInk);
    c.StrokeLine(At(s, 0.4f, 0.24f), At(s, 0.47f, 0.25f), s.width * 0.015f, kInk);
    c.StrokeLine(At(s, 0.6f, 0.24f), At(s, 0.53f, 0.25f), s.width * 0.015f, kInk);
    c.FillRoundedRect(Part(s, 0.47f, 0.42f, 0.06f, 0.12f), s.width * 0.02f, blue);
    c.FillPolygon({At(s, 0.45f, 0.06f), At(s, 0.55f, 0.06f), At(s, 0.5f, 0.0f)}, Hex("#E03131"));
    // A crook held aside.
    c.StrokeLine(At(s, 0.86f, 0.9f), At(s, 0.86f, 0.36f), s.width * 0.04f, gold);
    c.StrokeLine(At(s, 0.86f, 0.36f), At(s, 0.94f, 0.3f), s.width * 0.04f, gold);
}

// The frost wyrm of the third world: an icy serpent coiled up, head raised.
void Wyrm(Canvas& c, const Rect& s) {
    c.FillEllipse(Part(s, 0.1f, 0.86f, 0.8f, 0.1f), Color{0, 0, 0, 0.18f});
    const Color ice = Hex("#74C0FC"), pale = Hex("#D0EBFF"), deep = Hex("#1971C2");
    // The spine of the serpent, from tail to head. The coils, the spikes and the head are placed
    // from these points, so reshaping the curve moves them together.
    std::vector<Vec2> body;
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f;
        // The sine swings the body sideways one and a half times, while t * t keeps the tail near
        // the ground and lifts the neck steeply. At t = 1 the sine is zero, and the head ends up
        // at (0.75, 0.36).
        body.push_back(At(s, 0.2f + 0.55f * t + 0.12f * std::sin(t * kPi * 3), 0.86f - 0.5f * t * t));
    }
    // The strokes thin out from 0.196 of the width at the tail to 0.104 at the neck. With more
    // points the factor 0.004 has to shrink, or the width would run down to zero.
    for (size_t i = 1; i < body.size(); ++i)
        c.StrokeLine(body[i - 1], body[i], s.width * (0.2f - 0.004f * i), ice);
    // A second pass, so that no later body segment covers a spike. It takes every third point from
    // 2 to 23, eight spikes in all.
    for (size_t i = 2; i < body.size(); i += 3)
        c.FillPolygon({body[i] + Vec2{-s.width * 0.03f, -s.width * 0.06f}, body[i] + Vec2{s.width * 0.03f, -s.width * 0.06f},
                       body[i] + Vec2{0, -s.width * 0.14f}},
                      pale);
    const Vec2 head = body.back();
    c.FillEllipse({head.x - s.width * 0.14f, head.y - s.width * 0.14f, s.width * 0.3f, s.width * 0.22f}, ice);
    c.FillPolygon({head + Vec2{s.width * 0.08f, -s.width * 0.02f}, head + Vec2{s.width * 0.26f, s.width * 0.02f},
                   head + Vec2{s.width * 0.08f, s.width * 0.08f}},
                  ice);
    c.FillPolygon({head + Vec2{-s.width * 0.1f, -s.width * 0.1f}, head + Vec2{-s.width * 0.02f, -s.width * 0.12f},
                   head + Vec2{-s.width * 0.16f, -s.width * 0.26f}},
                  pale);
    c.FillCircle(head + Vec2{s.width * 0.04f, -s.width * 0.04f}, s.width * 0.035f, deep);
    c.FillCircle(head + Vec2{s.width * 0.045f, -s.width * 0.045f}, s.width * 0.012f, kWhite);
    c.Sheen(s, 0.15f, -0.1f);
}

// A look outside 0..2 leaves the canvas as it was. A new world needs its own figure and a line
// here.
void Villain(Canvas& c, int look) {
    const Rect s = Inset(c.Square(), 0.04f);
    if (look == 0) Troll(c, s);
    if (look == 1) Pharaoh(c, s);
    if (look == 2) Wyrm(c, s);
}

// --- Backdrops and tiles -------------------------------------------------------------------------

void WorldBackground(Canvas& c, int look) {
    // look indexes the three colour tables directly, so it must be 0 to 2. It also chooses the
    // extras: clouds for 0, a sun for 1, snow for 2.
    const Rect r = Whole(c);
    static const char* kSky[] = {"#A5D8FF", "#FFD8A8", "#D0EBFF"};
    static const char* kFar[] = {"#8CE99A", "#FFC078", "#E7F5FF"};
    static const char* kNear[] = {"#51CF66", "#F59F00", "#A5D8FF"};
    c.FillRect(r, Hex(kSky[look]));
    c.Sheen(r, 0.35f, -0.05f);
    if (look == 1) c.FillCircle(At(r, 0.78f, 0.18f), r.width * 0.1f, Hex("#FFF3BF"));
    if (look == 0)
        for (int i = 0; i < 3; ++i) {
            // Three clouds side by side, the middle one 0.08 lower.
            const Rect cloud = Part(r, 0.1f + i * 0.3f, 0.1f + (i % 2) * 0.08f, 0.22f, 0.06f);
            c.FillEllipse(cloud, Color{1, 1, 1, 0.8f});
        }
    // The far range is painted before the near one, which overlaps its foot.
    const auto hills = [&](float base, float height, float waves, float shift, Color color) {
        c.FillShape(r, [&](float x, float y) {
            // The bracketed sine term runs from 0 to 1, so the ridge moves between base and base -
            // height: 0.72 and 0.6 for the far hills, 0.86 and 0.78 for the near ones. top - y is
            // negative below the ridge, which fills everything down to the bottom edge.
            const float top = r.height * (base - height * (0.5f + 0.5f * std::sin(x / r.width * waves * kPi + shift)));
            return top - y;
        }, color);
    };
    hills(0.72f, 0.12f, 2.2f, 0.5f, Hex(kFar[look]));
    hills(0.86f, 0.08f, 3.1f, 2.0f, Hex(kNear[look]));
    // The flakes look scattered but come from fixed multiples wrapped by fmod, so the backdrop is
    // the same each time it is painted. Flake 5 lands at (0.885, 0.365); none falls below 0.7.
    if (look == 2)
        for (int i = 0; i < 24; ++i)
            c.FillCircle(At(r, std::fmod(i * 0.377f, 1.0f), std::fmod(i * 0.213f, 0.7f)), r.width * 0.006f,
                         Color{1, 1, 1, 0.9f});
}

// The rim shows as a strip of 0.08 under the face, which gives the tile its thickness, as on the
// dice.
void Tile(Canvas& c, Color face, Color rim) {
    const Rect s = Inset(c.Square(), 0.03f);
    c.FillRoundedRect({s.x, s.y + s.height * 0.05f, s.width, s.height * 0.95f}, s.width * 0.18f, rim);
    c.FillRoundedRect({s.x, s.y, s.width, s.height * 0.92f}, s.width * 0.18f, face);
}

void LockedTile(Canvas& c) {
    Tile(c, Hex("#CED4DA"), Hex("#868E96"));
    const Rect s = Inset(c.Square(), 0.3f);
    c.FillShape(s, [&](float x, float y) {
        const Vec2 h = At(s, 0.5f, 0.45f);
        // Above the centre this measures a circle; below it dy is held at 0, so the distance
        // depends on x alone and the arch continues as two straight legs into the lock's body.
        const float dx = x - h.x, dy = std::min(y - h.y, 0.0f);
        // The absolute value turns the filled shape into an outline: points within 0.05 on either
        // side of the radius 0.24 are inside, a bow 0.1 thick.
        return std::abs(std::sqrt(dx * dx + dy * dy) - s.width * 0.24f) - s.width * 0.05f;
    }, Hex("#495057"));
    c.FillRoundedRect(Part(s, 0.14f, 0.45f, 0.72f, 0.5f), s.width * 0.1f, Hex("#495057"));
}

// The rankings: a podium of three steps, the winner's star above the middle one.
void Podium(Canvas& c) {
    const Rect s = Inset(c.Square(), 0.06f);
    const Color shade = Hex("#3B5BDB"), face = Hex("#5C7CFA");
    const float radius = s.width * 0.05f;
    // The left edge and the top of a step, as fractions of the square.
    struct Step {
        float x, top;
    };
    for (const Step step : {Step{0.02f, 0.62f}, Step{0.35f, 0.44f}, Step{0.68f, 0.72f}}) {
        const Rect block = Part(s, step.x, step.top, 0.3f, 0.98f - step.top);
        c.FillRoundedRect({block.x, block.y + s.height * 0.03f, block.width, block.height}, radius, shade);
        c.FillRoundedRect(block, radius, face);
    }
    // A darker, larger star under the bright one gives it an outline that is heavier at the
    // bottom.
    c.FillPolygon(Canvas::StarPoints(At(s, 0.5f, 0.22f), s.width * 0.2f, s.width * 0.09f), Hex("#F59F00"));
    c.FillPolygon(Canvas::StarPoints(At(s, 0.5f, 0.21f), s.width * 0.15f, s.width * 0.065f), Hex("#FFD43B"));
}

using Paint = std::function<void(Canvas&)>;

// The villains of the worlds, by the key the battle page shows them with.
const char* const kVillains[GameSprites::kWorldLooks] = {"villain_bramble_troll", "villain_sand_pharaoh",
                                                         "villain_frost_wyrm"};

// Builds a new list on each call, so a caller may move the painters out of it. A picture added
// here is registered and listed without further changes; the numbers passed to the painters must
// stay within the tables these index.
std::vector<std::pair<std::string, Paint>> Painters() {
    std::vector<std::pair<std::string, Paint>> list = {
        {"reward_level_up_1", [](Canvas& c) { LevelUp(c, 1); }},
        {"reward_level_up_2", [](Canvas& c) { LevelUp(c, 2); }},
        {"reward_coin_1", [](Canvas& c) { Coins(c, 1); }},
        {"reward_coin_2", [](Canvas& c) { Coins(c, 2); }},
        {"reward_chance_1", ExtraRoll},
        {"reward_dice_random", RandomDie},
        {"reward_dice_inc", DieIncrease},
        {"reward_dice_full", DiceFull},
        {"reward_heart_1", [](Canvas& c) { Hearts(c, 1); }},
        {"reward_heart_2", [](Canvas& c) { Hearts(c, 2); }},
        {"reward_diamond_1", DiamondReward},
        {"reward_attack_multi", AttackMulti},
        // One sword for every attack reward: the tile's badge writes how much.
        {"reward_attack", Attack},
        {"reward_random_dice_tile", RandomDiceTile},
        {"icon_item_a", [](Canvas& c) { Potion(c, Hex("#F03E3E"), 0); }},
        {"icon_item_b", [](Canvas& c) { Potion(c, Hex("#1C7ED6"), 1); }},
        {"icon_item_c", [](Canvas& c) { Potion(c, Hex("#37B24D"), 2); }},
        {"icon_gacha_silver", [](Canvas& c) { Ticket(c, Hex("#DEE2E6"), Hex("#868E96")); }},
        {"icon_gacha_gold", [](Canvas& c) { Ticket(c, Hex("#FFE066"), Hex("#E8A317")); }},
        {"popup_confirm_base", [](Canvas& c) { PopupBase(c, Hex("#748FFC"), Hex("#FFFDF8")); }},
        {"popup_confirm_contents", [](Canvas& c) { PopupContents(c, Hex("#EDF2FF")); }},
        {"popup_heart_base", [](Canvas& c) { PopupBase(c, Hex("#FF8FA3"), Hex("#FFFDF8")); }},
        {"popup_heart_contents", [](Canvas& c) { PopupContents(c, Hex("#FFF0F3")); }},
        {"popup_diamond_base", [](Canvas& c) { PopupBase(c, Hex("#4DABF7"), Hex("#FFFDF8")); }},
        {"popup_diamond_contents", [](Canvas& c) { PopupContents(c, Hex("#E7F5FF")); }},
        {"hero", Hero},
        {"tile_open", [](Canvas& c) { Tile(c, Hex("#FFFFFF"), Hex("#CED4DA")); }},
        {"tile_used", [](Canvas& c) { Tile(c, Hex("#E9ECEF"), Hex("#ADB5BD")); }},
        {"tile_locked", LockedTile},
        {"icon_ranking", Podium},
    };
    // The loop variable is captured by value, here and in the loops below, because the painter
    // runs after the loop has ended. The four sizes match the four rows of places in DiamondPack.
    for (int size = 0; size < 4; ++size)
        list.emplace_back("icon_diamond_pack_" + std::to_string(size), [size](Canvas& c) { DiamondPack(c, size); });
    for (int grade = 0; grade < 3; ++grade) {
        list.emplace_back("popup_gacha_title_" + std::to_string(grade), [grade](Canvas& c) { GachaTitle(c, grade); });
        list.emplace_back("popup_gacha_background_" + std::to_string(grade),
                          [grade](Canvas& c) { GachaBackground(c, grade); });
    }
    // Raising kWorldLooks takes more than the constant: kVillains would hold a null name for the
    // new world, and the colour tables of WorldBackground would be read past their end.
    for (int look = 0; look < GameSprites::kWorldLooks; ++look) {
        list.emplace_back(kVillains[look], [look](Canvas& c) { Villain(c, look); });
        list.emplace_back("world_background_" + std::to_string(look), [look](Canvas& c) { WorldBackground(c, look); });
    }
    return list;
}

}  // namespace

void GameSprites::Register(Engine::Scene& scene) {
    auto& painters = Render::SpritePainter::For(scene);
    // The list is a temporary that lives until the loop ends, so each painter can be moved out of
    // it instead of copied.
    for (auto& [key, paint] : Painters()) painters.Register(key, std::move(paint));
}

// Reads the keys from the same list that Register uses, so the two cannot drift apart. No scene is
// needed, and the painters built along the way are dropped unused.
std::vector<std::string> GameSprites::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, paint] : Painters()) keys.push_back(key);
    return keys;
}

}  // namespace App
