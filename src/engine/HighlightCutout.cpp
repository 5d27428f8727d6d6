#include "engine/HighlightCutout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

namespace {

// Where an object's own layout space lands on the screen: scaled by k, then moved.
struct Placement {
    Vec2 k{1, 1};
    Vec2 move{0, 0};
    Vec2 Apply(Vec2 p) const { return {p.x * k.x + move.x, p.y * k.y + move.y}; }
};

// The object's layout rectangle (in its parent's layout space) and the placement of its own space.
Placement Place(const GameObject& object, Rect& layout) {
    const GameObject* parent = object.parent();
    Placement outer;
    Rect parentLayout{0, 0, HighlightCutout::kReferenceWidth, HighlightCutout::kReferenceHeight};
    if (parent && parent != &object.scene().Root()) outer = Place(*parent, parentLayout);
    layout = object.rect.ComputeRect(parentLayout);
    const Vec2 scale = object.rect.localScale;
    if (scale.x == 1 && scale.y == 1) return outer;
    // Scaled about the pivot, inside the parent's placement.
    const Vec2 pivot{layout.x + layout.width * object.rect.pivot.x, layout.y + layout.height * object.rect.pivot.y};
    Placement here;
    here.k = {outer.k.x * scale.x, outer.k.y * scale.y};
    const Vec2 onScreen = outer.Apply(pivot);
    here.move = {onScreen.x - pivot.x * here.k.x, onScreen.y - pivot.y * here.k.y};
    return here;
}

}  // namespace

Rect HighlightCutout::LayoutRectOf(const GameObject& object) {
    Rect layout;
    const Placement placement = Place(object, layout);
    const Vec2 a = placement.Apply({layout.x, layout.y});
    const Vec2 b = placement.Apply({layout.x + layout.width, layout.y + layout.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void HighlightCutout::Fit(const GameObject* value) {
    target = value;
    Layout();
}

void HighlightCutout::Update() { Layout(); }

void HighlightCutout::Layout() {
    // The cover's own rectangle: the screen, or the page it fills.
    area = LayoutRectOf(gameObject());
    const float W = area.width, H = area.height;
    if (target) {
        const Rect r = LayoutRectOf(*target);
        const float x0 = std::clamp(r.x - padding, 0.0f, W), y0 = std::clamp(r.y - padding, 0.0f, H);
        const float x1 = std::clamp(r.x + r.width + padding, x0, W), y1 = std::clamp(r.y + r.height + padding, y0, H);
        holeRect = {x0, y0, x1 - x0, y1 - y0};
    } else {
        holeRect = {W / 2, H / 2, 0, 0};
    }
    const Rect& h = holeRect;
    if (top) top->rect.SetRect(0, 0, W, h.y);
    if (bottom) bottom->rect.SetRect(0, h.y + h.height, W, H - h.y - h.height);
    if (left) left->rect.SetRect(0, h.y, h.x, h.height);
    if (right) right->rect.SetRect(h.x + h.width, h.y, W - h.x - h.width, h.height);
    if (hole) hole->rect.SetRect(h.x, h.y, h.width, h.height);
}

}  // namespace Engine
