/*
 * Picks one pan for a window that cannot show the whole content. Update compares the topmost page,
 * the topmost popup card and the marked area with what it remembered from earlier calls. It then
 * brings into view, in this order, the page corner, the card, the marked area and the followed
 * object. Each step starts from the view the previous one left, so the last has priority when they
 * cannot all fit.
 */
#include "render/ViewFollower.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/KeepInView.h"
#include "render/Motion.h"
#include "render/ViewLayout.h"

namespace Render {
namespace {

// The size test comes first because the subtraction would wrap around for a name shorter than the
// ending.
bool EndsWith(const std::string& name, const char* end) {
    const std::string e(end);
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
}

std::optional<Engine::Rect> PlacedRect(const std::vector<PlacedView>& placed, const Engine::GameObject* object) {
    for (const PlacedView& view : placed)
        if (view.object == object) return view.rect;
    return std::nullopt;
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// Differences under half a reference pixel count as equal: x going from 100 to 100.4 is no change,
// to 100.6 is one.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
           std::abs(a.height - b.height) < 0.5f;
}

}  // namespace

// Repeating the current object changes nothing, so calling this every frame does not pull the view
// back. Null also cancels a pending request.
void ViewFollower::Follow(const Engine::GameObject* object) {
    if (object == followed) return;
    followed = object;
    followPending = object != nullptr;
}

std::optional<Engine::Vec2> ViewFollower::Update(Engine::Scene& scene, const Viewport& viewport) {
    // The topmost page and popup card on show, from the scene's roots in drawing order.
    const Engine::GameObject* topPage = nullptr;
    const Engine::GameObject* topPopup = nullptr;
    // Later roots are drawn on top, so each match replaces the one before and the last remains.
    for (const auto& root : scene.Root().children()) {
        if (!root->activeInHierarchy()) continue;
        const auto* motion = root->GetComponent<Motion>();
        if (motion && (motion->IsHidden() || !motion->IsInteractive())) continue;
        const std::string& name = root->name();
        if (EndsWith(name, "Page") && motion) topPage = root.get();
        const Engine::GameObject* card = root->Find("Card");
        if ((EndsWith(name, "Popup") || EndsWith(name, "Dialog") || EndsWith(name, "Overlay")) && card &&
            card->activeInHierarchy())
            topPopup = card;
    }
    const bool newPage = topPage != page;
    const bool newPopup = topPopup != popup;
    page = topPage;
    popup = topPopup;
    // Page and popup are already stored here, so one that opened while everything fitted is not
    // new once panning becomes possible. The marked area is forgotten instead, so it is shown
    // afresh then; a pending follow also waits.
    if (!viewport.IsPannable()) {
        kept.reset();
        keptFirst.reset();
        return std::nullopt;
    }

    const auto* keep = scene.FindComponent<KeepInView>(false);
    // Leaves before the costly walk over the whole tree when nothing can ask for a pan.
    if (!newPage && !newPopup && !followPending && !keep) return std::nullopt;
    const std::vector<PlacedView> placed = ViewLayout::Collect(scene);
    std::optional<Engine::Vec2> pan;
    Viewport view = viewport;
    // Panning the local view as well makes the next request build on this one.
    auto show = [&](const Engine::Rect& rect) {
        pan = view.PanToShow(rect);
        view = view.Panned(*pan);
    };
    if (newPage) show({0, 0, 1, 1});
    if (newPopup && popup)
        if (const auto rect = PlacedRect(placed, popup)) show(*rect);

    // The marked area: all its parts when they fit together, else the first.
    std::optional<Engine::Rect> area, first;
    if (keep) {
        std::vector<const Engine::GameObject*> parts = keep->parts;
        // With no parts listed, the object carrying the component is itself the area.
        if (parts.empty()) parts.push_back(&keep->gameObject());
        for (const auto* part : parts)
            if (const auto rect = PlacedRect(placed, part)) {
                // Parts that are not placed are skipped, so the first is the first one on show.
                area = area ? Union(*area, *rect) : *rect;
                if (!first) first = rect;
            }
    }
    // A change of the first part alone (the highlight moving under a hint that stays) counts too.
    if (area && (!kept || !SameRect(*area, *kept) || !keptFirst || !SameRect(*first, *keptFirst))) {
        const Engine::Rect seen = view.VisibleReference();
        if (area->width <= seen.width && area->height <= seen.height) {
            show(*area);
        } else {
            // The first part's middle, with as much around it as the window holds.
            const Engine::Vec2 middle = first->Center();
            // Cutting to the window's size keeps the middle in view: a part 1200 wide centred at
            // 700 in a window of 1000 gives 200 to 1200, where the uncut part would show from 100.
            const float w = std::min(first->width, seen.width), h = std::min(first->height, seen.height);
            show({middle.x - w / 2, middle.y - h / 2, w, h});
        }
    }
    kept = area;
    keptFirst = first;

    if (followPending) {
        // Cleared even when the object is not placed, so it is not tried again until Follow gets a
        // different one.
        followPending = false;
        if (const auto rect = PlacedRect(placed, followed)) show(*rect);
    }
    return pan;
}

}  // namespace Render
