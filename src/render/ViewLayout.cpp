#include "render/ViewLayout.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/Viewport.h"

namespace Render {
namespace {

constexpr float DISABLED_BUTTON_ALPHA = 0.55f;

// Maps the layout space of an object (its parent's rectangles, unscaled) to the screen.
struct Placement {
    Engine::Vec2 scale{1, 1};
    Engine::Vec2 translate{0, 0};
    Engine::Vec2 Apply(Engine::Vec2 p) const { return {p.x * scale.x + translate.x, p.y * scale.y + translate.y}; }
    // Scales by k about the layout point `about`, inside this placement.
    Placement Scaled(Engine::Vec2 about, Engine::Vec2 k) const {
        // The new translation keeps `about` where it was on screen. From the identity, scaling by
        // 2 about (100, 50) gives translate (-100, -50): that point stays put, while (110, 50)
        // lands on (120, 50).
        Placement out;
        out.scale = {scale.x * k.x, scale.y * k.y};
        const Engine::Vec2 onScreen = Apply(about);
        out.translate = {onScreen.x - about.x * out.scale.x, onScreen.y - about.y * out.scale.y};
        return out;
    }
};

// State handed down the tree by value, so what one object changes reaches its own subtree but not
// its siblings. layoutRect stays in unscaled layout units; placement turns it into screen
// coordinates.
struct Inherited {
    Placement placement;
    Engine::Rect layoutRect;
    Engine::Vec2 scale{1, 1};
    Engine::Vec2 motionScale{1, 1};
    float alpha = 1;
    bool raycast = true;
    bool interactable = true;
};

// The object's own placement below its parent's; false when it is not drawn (inactive, going away, or
// hidden by its motion), and then neither is anything below it.
bool Place(Engine::GameObject& object, const Inherited& parent, Inherited& here, PlacedView& view) {
    if (!object.activeSelf() || object.IsDestroyRequested()) return false;
    here = parent;
    here.layoutRect = object.rect.ComputeRect(parent.layoutRect);
    const Engine::Vec2 pivot{here.layoutRect.x + here.layoutRect.width * object.rect.pivot.x,
                             here.layoutRect.y + here.layoutRect.height * object.rect.pivot.y};
    const Engine::Vec2 k = object.rect.localScale;
    here.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    here.placement = parent.placement.Scaled(pivot, k);

    if (auto* group = object.GetComponent<Engine::CanvasGroup>(); group && group->isActiveAndEnabled()) {
        here.alpha *= group->alpha;
        here.raycast = here.raycast && group->blocksRaycasts;
        here.interactable = here.interactable && group->interactable;
    }
    // A button that takes no taps now (no advert ready, a locked world) is drawn faded with its caption.
    if (auto* button = object.GetComponent<Engine::Button>(); button && !button->interactable)
        here.alpha *= DISABLED_BUTTON_ALPHA;
    if (auto* motion = object.GetComponent<Motion>(); motion && motion->isActiveAndEnabled()) {
        if (motion->IsHidden()) return false;
        here.alpha *= motion->Alpha();
        here.raycast = here.raycast && motion->IsInteractive();
        // The motion's offset is in the parent's layout space, so a scaled view does not slide further.
        const Engine::Vec2 moved = motion->Offset();
        here.placement.translate =
            here.placement.translate + Engine::Vec2{moved.x * parent.placement.scale.x, moved.y * parent.placement.scale.y};
        const Engine::Vec2 m = motion->Scale();
        here.placement = here.placement.Scaled(pivot, m);
        here.motionScale = {parent.motionScale.x * m.x, parent.motionScale.y * m.y};
    }

    const Engine::Vec2 topLeft = here.placement.Apply({here.layoutRect.x, here.layoutRect.y});
    const Engine::Vec2 bottomRight =
        here.placement.Apply({here.layoutRect.x + here.layoutRect.width, here.layoutRect.y + here.layoutRect.height});
    view.object = &object;
    view.rect = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    view.scale = here.scale;
    view.motionScale = here.motionScale;
    view.alpha = here.alpha;
    view.raycast = here.raycast;
    view.interactable = here.interactable;
    return true;
}

void Visit(Engine::GameObject& object, const Inherited& parent, std::vector<PlacedView>& out) {
    Inherited here;
    PlacedView view;
    if (!Place(object, parent, here, view)) return;
    out.push_back(view);
    for (const auto& child : object.children()) Visit(*child, here, out);
}

Inherited Screen() {
    Inherited screen;
    screen.layoutRect = {0, 0, Viewport::kReferenceWidth, Viewport::kReferenceHeight};
    return screen;
}

}  // namespace

std::vector<PlacedView> ViewLayout::Collect(Engine::Scene& scene) {
    std::vector<PlacedView> out;
    Collect(scene, out);
    return out;
}

void ViewLayout::Collect(Engine::Scene& scene, std::vector<PlacedView>& out) {
    out.clear();
    const Inherited screen = Screen();
    for (const auto& child : scene.Root().children()) Visit(*child, screen, out);
}

std::optional<PlacedView> ViewLayout::Find(Engine::Scene& scene, Engine::GameObject& object) {
    // The same steps as Collect, down the object's own line of parents only.
    std::vector<Engine::GameObject*> line;
    for (Engine::GameObject* node = &object; node != &scene.Root(); node = node->parent()) {
        if (!node) return std::nullopt;  // not in this scene's tree
        line.push_back(node);
    }
    Inherited parent = Screen(), here;
    PlacedView view;
    for (auto node = line.rbegin(); node != line.rend(); ++node) {
        if (!Place(**node, parent, here, view)) return std::nullopt;
        parent = here;
    }
    if (line.empty()) return std::nullopt;
    return view;
}

Engine::Vec2 ViewLayout::Content(Engine::Scene& scene, Engine::Vec2 frame) {
    const Engine::Rect screen{0, 0, Viewport::kReferenceWidth, Viewport::kReferenceHeight};
    Engine::Vec2 reach = frame;
    for (const auto& root : scene.Root().children()) {
        if (!root->activeSelf() || root->IsDestroyRequested()) continue;
        if (const auto* motion = root->GetComponent<Motion>(); motion && motion->isActiveAndEnabled() && motion->IsHidden())
            continue;
        // An object that only holds a service (the screen setup, the reflow director) shows nothing.
        if (root->children().empty() && !root->GetComponent<Engine::Image>() && !root->GetComponent<Engine::Label>() &&
            !root->GetComponent<Engine::RawImage>())
            continue;
        // A popup counts while its card is on show (the result popups stay open with their card hidden).
        if (const auto* card = root->Find("Card")) {
            if (!card->activeInHierarchy()) continue;
            if (const auto* motion = card->GetComponent<Motion>(); motion && motion->isActiveAndEnabled() && motion->IsHidden())
                continue;
        }
        const Engine::Rect r = root->rect.ComputeRect(screen);
        const Engine::Vec2 k = root->rect.localScale;
        const float pivotX = r.x + r.width * root->rect.pivot.x, pivotY = r.y + r.height * root->rect.pivot.y;
        reach.x = std::max(reach.x, pivotX + (r.x + r.width - pivotX) * k.x);
        reach.y = std::max(reach.y, pivotY + (r.y + r.height - pivotY) * k.y);
    }
    return reach;
}

Viewport ViewLayout::ViewportFor(Engine::Scene& scene, int pixelWidth, int pixelHeight, Engine::Vec2 pan) {
    const Engine::Vec2 frame = Viewport::FrameOf(Engine::DisplaySettings::UiScale(scene));
    return Viewport(pixelWidth, pixelHeight, frame, Content(scene, frame), pan);
}

}  // namespace Render
