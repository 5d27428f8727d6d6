/*
 * Turns pointer positions into clicks, drags and hints. Press finds what lies under the pointer
 * and remembers its handler, drag input and hint; Move starts a drag once the threshold is passed;
 * Release either ends that drag or clicks, never both. Hover keeps a hint of its own while nothing
 * is pressed. Remembered drag inputs and hints are raw pointers, so before later use they are
 * looked up in the scene again.
 */
#include "render/PointerInput.h"

#include <cmath>
#include <utility>

#include "engine/Button.h"
#include "engine/DragInput.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerHint.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "render/ViewLayout.h"

namespace Render {
namespace {

bool TakesRays(const Engine::GameObject& object) {
    // An enabled image decides alone: with raycastTarget off, even a button on the same object
    // takes no rays. A disabled image is passed over.
    if (auto* image = object.GetComponent<Engine::Image>(); image && image->isActiveAndEnabled())
        return image->raycastTarget;
    // A handler without a graphic still is its own tap area.
    return object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>() ||
           object.GetComponent<Engine::DragInput>();
}

float Distance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

PointerInput::Target PointerInput::Find(Engine::Vec2 position) const { return Find(ViewLayout::Collect(scene), position); }

PointerInput::Target PointerInput::Find(const std::vector<PlacedView>& views, Engine::Vec2 position) {
    Target found;
    // Goes from the back of the list, so of overlapping views the last one wins.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (!it->raycast || !it->rect.Contains(position) || !TakesRays(*it->object)) continue;
        found.hit = it->object;
        found.interactable = it->interactable;
        break;
    }
    // Takes the nearest of each kind on the way up, and they may sit on different objects: for a
    // label in a button in a draggable list, the button is the handler and the list takes the
    // drag. With no hit the loop does not run and all stay null.
    for (Engine::GameObject* p = found.hit; p; p = p->parent()) {
        if (!found.handler && (p->GetComponent<Engine::Button>() || p->GetComponent<Engine::Toggle>())) found.handler = p;
        if (!found.drag) found.drag = p->GetComponent<Engine::DragInput>();
        if (!found.hint) found.hint = p->GetComponent<Engine::PointerHint>();
    }
    return found;
}

Engine::GameObject* PointerInput::HitTest(Engine::Vec2 position) const { return Find(position).hit; }

Engine::GameObject* PointerInput::HandlerAt(const std::vector<PlacedView>& views, Engine::Vec2 position) {
    const Target target = Find(views, position);
    return target.interactable ? target.handler : nullptr;
}

void PointerInput::Press(Engine::Vec2 position) {
    // A second press without a release first ends the earlier one, so its drag and hint get their
    // closing calls.
    if (pressed) Cancel();
    const Target target = Find(position);
    pressed = true;
    dragging = false;
    pressPosition = lastPosition = position;
    // Taken even when the target is not interactable; Release checks that before clicking.
    pressHandler = target.handler;
    pressDrag = target.drag;
    pressHint = target.hint;
    if (pressHint) pressHint->Press();
}

void PointerInput::Move(Engine::Vec2 position) {
    if (!pressed) return;
    lastPosition = position;
    if (!pressDrag || !StillInScene(pressDrag)) {
        // Forgetting the drag leaves `dragging` as it is, so a release after a drag whose object
        // has gone still does not click.
        pressDrag = nullptr;
        return;
    }
    if (!dragging) {
        if (Distance(position, pressPosition) < kDragThreshold) return;
        // The drag starts where the finger went down, so its delta is the whole movement.
        dragging = true;
        pressDrag->BeginDrag(pressPosition);
    }
    pressDrag->Drag(position);
}

bool PointerInput::Release(Engine::Vec2 position) {
    if (!pressed) return false;
    // Cleared before any handler is called, so a handler that calls back in finds no press under
    // way.
    pressed = false;
    EndPressHint();
    if (pressDrag && !StillInScene(pressDrag)) pressDrag = nullptr;
    if (!dragging && pressDrag && Distance(position, pressPosition) >= kDragThreshold) {
        // A quick flick with no move in between is still a drag.
        dragging = true;
        pressDrag->BeginDrag(pressPosition);
    }
    if (dragging) {
        dragging = false;
        if (pressDrag) pressDrag->EndDrag(position);
        pressDrag = nullptr;
        pressHandler = nullptr;
        return false;
    }
    pressDrag = nullptr;
    // Looks again, as the scene may have changed since the press. The old handler is compared by
    // address and used only when it equals the one found now, so a destroyed one is not touched.
    const Target target = Find(position);
    Engine::GameObject* handler = std::exchange(pressHandler, nullptr);
    if (!handler || target.handler != handler || !target.interactable) return false;
    // On an object with both, the button takes the click and the toggle gets none.
    if (auto* button = handler->GetComponent<Engine::Button>()) return button->Click();
    if (auto* toggle = handler->GetComponent<Engine::Toggle>()) return toggle->Click();
    return false;
}

void PointerInput::Cancel() {
    // Ends the drag at the last known position, since there is no release position. No click
    // follows.
    if (dragging && pressDrag && StillInScene(pressDrag)) pressDrag->EndDrag(lastPosition);
    EndPressHint();
    if (hoverHint && StillInScene(hoverHint)) hoverHint->Exit();
    hoverHint = nullptr;
    pressed = false;
    dragging = false;
    pressHandler = nullptr;
    pressDrag = nullptr;
}

bool PointerInput::Tap(Engine::Vec2 position) {
    Press(position);
    return Release(position);
}

void PointerInput::Hover(Engine::Vec2 position) {
    // The hovered hint stays entered during a press, even when the pointer moves off it.
    if (pressed) return;
    Engine::PointerHint* hint = Find(position).hint;
    // Staying on the same hint gives no repeated Enter.
    if (hint == hoverHint) return;
    if (hoverHint && StillInScene(hoverHint)) hoverHint->Exit();
    hoverHint = hint;
    if (hoverHint) hoverHint->Enter();
}

void PointerInput::EndPressHint() {
    if (pressHint && StillInScene(pressHint)) pressHint->Release();
    // Cleared in either case, so Release reaches a hint at most once a press.
    pressHint = nullptr;
}

// Compares addresses and never reads through `hint`, which may point to a destroyed object.
bool PointerInput::StillInScene(const Engine::PointerHint* hint) const {
    for (auto* candidate : scene.Root().GetComponentsInChildren<Engine::PointerHint>(true))
        if (candidate == hint) return true;
    return false;
}

bool PointerInput::StillInScene(const Engine::DragInput* drag) const {
    // The pressed view may have been destroyed since; never touch a stale pointer.
    for (auto* candidate : scene.Root().GetComponentsInChildren<Engine::DragInput>(true))
        if (candidate == drag) return true;
    return false;
}

}  // namespace Render
