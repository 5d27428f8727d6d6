/*
 * Draws the artifact pictures and a few icons from plain canvas shapes. A painter takes the
 * canvas, narrows its square by a margin and places shapes by fractions of what is left, so a
 * picture scales with its canvas. Later shapes cover earlier ones, which makes the order of calls
 * the layering. One table pairs the sprite keys with their painters; registration hands its
 * entries to the scene's sprite painter, and the key list is read from the same table, so the two
 * can't drift apart.
 */
#include "app/ArtifactSprites.h"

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
using Paint = std::function<void(Canvas&)>;

constexpr float kPi = std::numbers::pi_v<float>;

Color Hex(const char* hex) { return Color::FromHex(hex); }
// Turns fractions of a rectangle into a point: (0, 0) is its origin corner, (1, 1) the opposite
// one. Nothing is clamped, so larger fractions land outside.
Vec2 At(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }
Rect Part(const Rect& r, float fx, float fy, float fw, float fh) {
    return {r.x + r.width * fx, r.y + r.height * fy, r.width * fw, r.height * fh};
}
// Leaves a margin of 6% on each side (0.06 + 0.88 + 0.06 = 1): a square 100 wide gives a picture
// 88 wide. Stroke widths and radii in the painters are fractions of this smaller width.
Rect Square(const Canvas& c) {
    const Rect s = c.Square();
    return Part(s, 0.06f, 0.06f, 0.88f, 0.88f);
}

const Color kInk = Hex("#2B2D42");
const Color kWhite = Hex("#FFFFFF");

// The count must lie between 0 and 6, since it indexes the table of faces unchecked.
void Pips(Canvas& c, const Rect& face, int count, Color color) {
    static const float kSpots[7][2] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f},
                                       {0.25f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f}};
    // Row n lists the spots of a face with n pips. Three uses spots 0, 1 and 2, the centre and one
    // diagonal; the unused places of a row are never read, as the loop stops at the count.
    static const int kUse[7][6] = {{}, {0}, {1, 2}, {0, 1, 2}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}};
    for (int i = 0; i < count; ++i) {
        const auto* p = kSpots[kUse[count][i]];
        c.FillCircle(At(face, p[0], p[1]), face.width * 0.09f, color);
    }
}

void Pouch(Canvas& c) {
    const Rect s = Square(c);
    c.FillEllipse(Part(s, 0.12f, 0.3f, 0.76f, 0.66f), Hex("#B07A4F"));
    c.FillPolygon({At(s, 0.3f, 0.36f), At(s, 0.7f, 0.36f), At(s, 0.62f, 0.14f), At(s, 0.38f, 0.14f)}, Hex("#9A6640"));
    c.StrokeLine(At(s, 0.3f, 0.34f), At(s, 0.7f, 0.34f), s.width * 0.05f, Hex("#E8C07A"));
    // The die is a part of a square with equal fractions, so it is square too, and the pips are
    // placed by fractions of the die instead of the whole picture.
    const Rect die = Part(s, 0.36f, 0.52f, 0.28f, 0.28f);
    c.FillRoundedRect(die, die.width * 0.2f, kWhite);
    Pips(c, die, 3, kInk);
}

void Clover(Canvas& c) {
    const Rect s = Square(c);
    const Color leaf = Hex("#40C057");
    for (int i = 0; i < 4; ++i) {
        // The leaves sit at 45, 135, 225 and 315 degrees. Their distance from the centre equals
        // their radius (0.17), so all four circles meet there without a gap, and the star drawn
        // last covers the spot.
        const float a = kPi / 4 + i * kPi / 2;
        const Vec2 centre = At(s, 0.5f, 0.44f);
        c.FillCircle({centre.x + std::cos(a) * s.width * 0.17f, centre.y + std::sin(a) * s.width * 0.17f}, s.width * 0.17f,
                     i % 2 ? Hex("#2F9E44") : leaf);
    }
    c.StrokeLine(At(s, 0.5f, 0.5f), At(s, 0.62f, 0.96f), s.width * 0.05f, Hex("#2B8A3E"));
    c.FillPolygon(Canvas::StarPoints(At(s, 0.5f, 0.44f), s.width * 0.09f, s.width * 0.04f), Hex("#FFE066"));
}

void CopperCoin(Canvas& c) {
    const Rect s = Square(c);
    // The darker disc lies 0.03 lower than the bright one of the same size, so only a thin edge of
    // it shows below.
    c.FillCircle(At(s, 0.5f, 0.53f), s.width * 0.42f, Hex("#A5522B"));
    c.FillCircle(At(s, 0.5f, 0.5f), s.width * 0.42f, Hex("#D9804A"));
    c.StrokeCircle(At(s, 0.5f, 0.5f), s.width * 0.32f, s.width * 0.04f, Hex("#F2B27E"));
    c.FillRect(Part(s, 0.43f, 0.43f, 0.14f, 0.14f), Hex("#A5522B"));
    c.Sheen(Part(s, 0.1f, 0.08f, 0.8f, 0.84f), 0.3f, -0.1f);
}

// The colours are parameters, so this doesn't fit the painter signature by itself; the table wraps
// it in a lambda that supplies them.
void Shield(Canvas& c, Color wood, Color rim) {
    const Rect s = Square(c);
    const std::vector<Vec2> outline = {At(s, 0.12f, 0.1f), At(s, 0.88f, 0.1f), At(s, 0.86f, 0.55f), At(s, 0.5f, 0.96f),
                                       At(s, 0.14f, 0.55f)};
    // The whole outline is filled with the rim colour first, and the smaller wooden shape over it
    // leaves the border visible.
    c.FillPolygon(outline, rim);
    c.FillPolygon({At(s, 0.2f, 0.17f), At(s, 0.8f, 0.17f), At(s, 0.78f, 0.53f), At(s, 0.5f, 0.86f), At(s, 0.22f, 0.53f)},
                  wood);
    for (float x : {0.38f, 0.62f}) c.StrokeLine(At(s, x, 0.18f), At(s, x, 0.8f), s.width * 0.02f, rim);
    c.FillCircle(At(s, 0.5f, 0.45f), s.width * 0.09f, Hex("#ADB5BD"));
}

void BrassKey(Canvas& c) {
    const Rect s = Square(c);
    const Color brass = Hex("#E0A82E");
    c.StrokeCircle(At(s, 0.28f, 0.3f), s.width * 0.17f, s.width * 0.08f, brass);
    c.StrokeLine(At(s, 0.4f, 0.42f), At(s, 0.86f, 0.88f), s.width * 0.09f, brass);
    // The two teeth start on the shaft, where y is x + 0.02, and run at right angles to it.
    c.StrokeLine(At(s, 0.66f, 0.68f), At(s, 0.56f, 0.78f), s.width * 0.08f, brass);
    c.StrokeLine(At(s, 0.8f, 0.82f), At(s, 0.7f, 0.92f), s.width * 0.08f, brass);
    c.FillCircle(At(s, 0.28f, 0.3f), s.width * 0.05f, Hex("#FFF3BF"));
}

void Hourglass(Canvas& c) {
    const Rect s = Square(c);
    const Color frame = Hex("#ADB5BD");
    c.FillRoundedRect(Part(s, 0.2f, 0.06f, 0.6f, 0.09f), s.width * 0.03f, frame);
    c.FillRoundedRect(Part(s, 0.2f, 0.85f, 0.6f, 0.09f), s.width * 0.03f, frame);
    // The points go once around the glass, narrowing to 0.06 at half height. Their order matters:
    // swapping them would make the edges cross. The sand comes after, to lie on the glass.
    c.FillPolygon({At(s, 0.28f, 0.15f), At(s, 0.72f, 0.15f), At(s, 0.53f, 0.5f), At(s, 0.72f, 0.85f), At(s, 0.28f, 0.85f),
                   At(s, 0.47f, 0.5f)},
                  Color{0.85f, 0.93f, 1, 0.85f});
    c.FillPolygon({At(s, 0.36f, 0.26f), At(s, 0.64f, 0.26f), At(s, 0.5f, 0.46f)}, Hex("#F6D365"));
    c.FillPolygon({At(s, 0.5f, 0.62f), At(s, 0.66f, 0.84f), At(s, 0.34f, 0.84f)}, Hex("#F6D365"));
}

void Bow(Canvas& c) {
    const Rect s = Square(c);
    const Vec2 centre = At(s, 0.2f, 0.5f);
    const float r = s.width * 0.5f;
    Vec2 last{};
    for (int i = 0; i <= 16; ++i) {
        // Sweeps from about -69 to +69 degrees in 16 equal steps. The first point only sets the
        // start of the first segment, and the factor 0.7 on x flattens the arc.
        const float a = -kPi / 2.6f + i * (kPi / 1.3f) / 16;
        const Vec2 p{centre.x + std::cos(a) * r * 0.7f, centre.y + std::sin(a) * r};
        if (i > 0) c.StrokeLine(last, p, s.width * 0.07f, Hex("#8B5A2B"));
        last = p;
    }
    c.StrokeLine(At(s, 0.38f, 0.1f), At(s, 0.38f, 0.9f), s.width * 0.02f, Hex("#E9ECEF"));
    c.StrokeLine(At(s, 0.3f, 0.5f), At(s, 0.9f, 0.5f), s.width * 0.035f, Hex("#495057"));
    c.FillPolygon({At(s, 0.96f, 0.5f), At(s, 0.84f, 0.42f), At(s, 0.84f, 0.58f)}, Hex("#868E96"));
}

void Scarab(Canvas& c) {
    const Rect s = Square(c);
    c.FillEllipse(Part(s, 0.24f, 0.22f, 0.52f, 0.66f), Hex("#0CA678"));
    c.StrokeLine(At(s, 0.5f, 0.26f), At(s, 0.5f, 0.86f), s.width * 0.03f, Hex("#087F5B"));
    c.FillEllipse(Part(s, 0.36f, 0.08f, 0.28f, 0.2f), Hex("#087F5B"));
    for (int side : {-1, 1})
        for (int leg = 0; leg < 3; ++leg) {
            // The legs start at heights 0.38, 0.54 and 0.70. The side mirrors them around 0.5: the
            // left ones run from x 0.28 to 0.1, the right ones from 0.72 to 0.9.
            const float y = 0.38f + leg * 0.16f;
            c.StrokeLine(At(s, 0.5f + side * 0.22f, y), At(s, 0.5f + side * 0.4f, y + 0.06f), s.width * 0.035f, Hex("#E0A82E"));
        }
    c.FillCircle(At(s, 0.5f, 0.55f), s.width * 0.08f, Hex("#FFD43B"));
}

void Lantern(Canvas& c) {
    const Rect s = Square(c);
    c.StrokeCircle(At(s, 0.5f, 0.12f), s.width * 0.08f, s.width * 0.03f, Hex("#495057"));
    c.FillRoundedRect(Part(s, 0.28f, 0.18f, 0.44f, 0.1f), s.width * 0.03f, Hex("#495057"));
    c.FillRoundedRect(Part(s, 0.3f, 0.28f, 0.4f, 0.52f), s.width * 0.06f, Color{0.75f, 0.9f, 1, 0.9f});
    c.FillEllipse(Part(s, 0.4f, 0.4f, 0.2f, 0.3f), Hex("#74C0FC"));
    c.FillEllipse(Part(s, 0.45f, 0.5f, 0.1f, 0.16f), kWhite);
    c.FillRoundedRect(Part(s, 0.26f, 0.8f, 0.48f, 0.1f), s.width * 0.03f, Hex("#495057"));
}

void Compass(Canvas& c) {
    const Rect s = Square(c);
    c.FillCircle(At(s, 0.5f, 0.5f), s.width * 0.44f, Hex("#1C7ED6"));
    c.FillCircle(At(s, 0.5f, 0.5f), s.width * 0.36f, Hex("#E7F5FF"));
    for (int i = 0; i < 3; ++i) {
        const float y = 0.62f + i * 0.08f;
        c.StrokeLine(At(s, 0.26f, y), At(s, 0.74f, y), s.width * 0.02f, Color{0.3f, 0.6f, 0.9f, 0.5f});
    }
    // The two needle halves share their base at half height, and the hub drawn last covers the
    // seam.
    c.FillPolygon({At(s, 0.5f, 0.16f), At(s, 0.58f, 0.5f), At(s, 0.42f, 0.5f)}, Hex("#F03E3E"));
    c.FillPolygon({At(s, 0.5f, 0.84f), At(s, 0.58f, 0.5f), At(s, 0.42f, 0.5f)}, Hex("#495057"));
    c.FillCircle(At(s, 0.5f, 0.5f), s.width * 0.05f, Hex("#FFD43B"));
}

void Crown(Canvas& c) {
    const Rect s = Square(c);
    const Color gold = Hex("#FAB005");
    c.FillPolygon({At(s, 0.1f, 0.78f), At(s, 0.1f, 0.3f), At(s, 0.3f, 0.52f), At(s, 0.5f, 0.18f), At(s, 0.7f, 0.52f),
                   At(s, 0.9f, 0.3f), At(s, 0.9f, 0.78f)},
                  gold);
    // The band starts at 0.74, above the lower edge of the gold at 0.78, so no gap can open
    // between them.
    c.FillRect(Part(s, 0.1f, 0.74f, 0.8f, 0.12f), Hex("#E67700"));
    c.FillCircle(At(s, 0.5f, 0.6f), s.width * 0.07f, Hex("#E03131"));
    for (float x : {0.28f, 0.72f}) c.FillCircle(At(s, x, 0.64f), s.width * 0.045f, Hex("#37B24D"));
    c.Sheen(Part(s, 0.1f, 0.2f, 0.8f, 0.6f), 0.3f, -0.1f);
}

void Feather(Canvas& c) {
    const Rect s = Square(c);
    c.FillPolygon({At(s, 0.22f, 0.92f), At(s, 0.3f, 0.5f), At(s, 0.62f, 0.1f), At(s, 0.8f, 0.2f), At(s, 0.62f, 0.6f)},
                  Hex("#FF6B35"));
    c.FillPolygon({At(s, 0.3f, 0.72f), At(s, 0.42f, 0.44f), At(s, 0.66f, 0.2f), At(s, 0.6f, 0.46f)}, Hex("#FFD43B"));
    c.StrokeLine(At(s, 0.18f, 0.98f), At(s, 0.72f, 0.16f), s.width * 0.025f, Hex("#C92A2A"));
}

void Hammer(Canvas& c) {
    const Rect s = Square(c);
    c.StrokeLine(At(s, 0.26f, 0.9f), At(s, 0.6f, 0.36f), s.width * 0.09f, Hex("#8B5A2B"));
    // The head is drawn after the handle and hides its upper end.
    c.FillPolygon({At(s, 0.36f, 0.28f), At(s, 0.62f, 0.1f), At(s, 0.9f, 0.42f), At(s, 0.66f, 0.6f)}, Hex("#5C7CFA"));
    c.Sheen(Part(s, 0.36f, 0.1f, 0.54f, 0.5f), 0.35f, -0.1f);
    c.FillPolygon(Canvas::StarPoints(At(s, 0.2f, 0.2f), s.width * 0.13f, s.width * 0.05f), Hex("#FFE066"));
}

void Chalice(Canvas& c) {
    const Rect s = Square(c);
    const Color silver = Hex("#CED4DA");
    c.FillPolygon({At(s, 0.18f, 0.12f), At(s, 0.82f, 0.12f), At(s, 0.7f, 0.46f), At(s, 0.3f, 0.46f)}, silver);
    c.FillRect(Part(s, 0.46f, 0.46f, 0.08f, 0.3f), silver);
    c.FillRoundedRect(Part(s, 0.28f, 0.76f, 0.44f, 0.12f), s.width * 0.04f, Hex("#ADB5BD"));
    c.FillEllipse(Part(s, 0.22f, 0.1f, 0.56f, 0.1f), Hex("#5F3DC4"));
    c.FillCircle(At(s, 0.62f, 0.3f), s.width * 0.08f, Hex("#FFF3BF"));
    // Cuts the pale disc down to a crescent by covering its upper right. This works only while the
    // colour is the same as the cup's behind it.
    c.FillCircle(At(s, 0.66f, 0.27f), s.width * 0.07f, silver);
}

void Abacus(Canvas& c) {
    const Rect s = Square(c);
    const Color wood = Hex("#8B5A2B");
    c.StrokeRoundedRect(Part(s, 0.1f, 0.12f, 0.8f, 0.76f), s.width * 0.04f, s.width * 0.06f, wood);
    static const char* kBeads[] = {"#F03E3E", "#FAB005", "#37B24D", "#1C7ED6"};
    for (int row = 0; row < 4; ++row) {
        // Rows lie at 0.26, 0.42, 0.58 and 0.74, one for each bead colour. Odd rows shift their
        // beads by 0.3, so the last bead ends at 0.5 + 0.24 + 0.1 = 0.84, just before the wire
        // does at 0.86.
        const float y = 0.26f + row * 0.16f;
        c.StrokeLine(At(s, 0.14f, y), At(s, 0.86f, y), s.width * 0.015f, wood);
        for (int b = 0; b < 3; ++b)
            c.FillEllipse(Part(s, 0.2f + (row % 2) * 0.3f + b * 0.12f, y - 0.05f, 0.1f, 0.1f), Hex(kBeads[row]));
    }
}

void InventoryIcon(Canvas& c) {
    const Rect s = Square(c);
    c.FillRoundedRect(Part(s, 0.1f, 0.34f, 0.8f, 0.56f), s.width * 0.08f, Hex("#B07A4F"));
    // The lid overlaps the top of the body and is wider by 0.04 on each side; the clasp then
    // straddles the lid's lower edge at 0.42.
    c.FillRoundedRect(Part(s, 0.06f, 0.22f, 0.88f, 0.2f), s.width * 0.06f, Hex("#8B5A2B"));
    c.FillRoundedRect(Part(s, 0.42f, 0.34f, 0.16f, 0.16f), s.width * 0.03f, Hex("#FAB005"));
    c.FillPolygon(Canvas::StarPoints(At(s, 0.5f, 0.68f), s.width * 0.14f, s.width * 0.06f), Hex("#FFE066"));
}

// The mark of a joker tile: a star of many colours, since any face fits it.
void JokerMark(Canvas& c) {
    const Rect s = Square(c);
    // Both stars and the disc share this centre, so each smaller shape leaves an even border of
    // the one below.
    const Vec2 centre = At(s, 0.5f, 0.52f);
    c.FillPolygon(Canvas::StarPoints(centre, s.width * 0.48f, s.width * 0.22f), Hex("#9775FA"));
    c.FillPolygon(Canvas::StarPoints(centre, s.width * 0.3f, s.width * 0.14f), Hex("#FFD43B"));
    c.FillCircle(centre, s.width * 0.07f, kWhite);
}

void CloseIcon(Canvas& c) {
    const Rect s = Square(c);
    // Only the white strokes are drawn, with no ground behind them, so the icon needs a darker
    // surface below it to be seen.
    c.StrokeLine(At(s, 0.22f, 0.22f), At(s, 0.78f, 0.78f), s.width * 0.16f, kWhite);
    c.StrokeLine(At(s, 0.78f, 0.22f), At(s, 0.22f, 0.78f), s.width * 0.16f, kWhite);
}

// The table is built anew on each call, so a caller may move painters out of its copy without
// emptying the next one. A new picture needs one entry here, and its key must be unique to stay
// reachable by name.
std::vector<std::pair<std::string, Paint>> Painters() {
    return {
        {"artifact_text_default", Pouch},
        {"artifact_text_lucky_clover", Clover},
        {"artifact_text_copper_coin", CopperCoin},
        {"artifact_text_wooden_shield", [](Canvas& c) { Shield(c, Hex("#C08552"), Hex("#7F4F24")); }},
        {"artifact_text_brass_key", BrassKey},
        {"artifact_text_silver_hourglass", Hourglass},
        {"artifact_text_hunters_bow", Bow},
        {"artifact_text_scarab_amulet", Scarab},
        {"artifact_text_frost_lantern", Lantern},
        {"artifact_text_tide_compass", Compass},
        {"artifact_text_dragon_crown", Crown},
        {"artifact_text_phoenix_feather", Feather},
        {"artifact_text_star_forge_hammer", Hammer},
        {"artifact_text_moon_chalice", Chalice},
        {"artifact_text_giants_abacus", Abacus},
        {"artifact_joker", JokerMark},
        {"icon_artifact", InventoryIcon},
        {"icon_close", CloseIcon},
    };
}

}  // namespace

void ArtifactSprites::Register(Engine::Scene& scene) {
    auto& painters = Render::SpritePainter::For(scene);
    // The painters are moved out of the temporary table, which lives until the loop ends.
    for (auto& [key, paint] : Painters()) painters.Register(key, std::move(paint));
}

// Gives the keys in table order. It needs no scene and registers nothing, so it can be called
// before or after registration.
std::vector<std::string> ArtifactSprites::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, paint] : Painters()) keys.push_back(key);
    return keys;
}

}  // namespace App
