#pragma once
// Turns pointer presses, moves and releases (mouse or finger, in reference pixels) into clicks on the
// topmost button or toggle under the pointer and drags on the DragInput under it. A graphic that takes
// rays (an Image with raycastTarget, or a Button, Toggle or DragInput) stops the pointer even when it
// has no handler, so a popup's panel shields the page below. A click happens on release over the same
// handler that was pressed, unless the press became a drag of a DragInput. The PointerHint under the
// pointer hears of the mouse resting over it (Hover) and of presses held on it.

#include <vector>

#include "engine/Geometry.h"
#include "render/ViewLayout.h"

namespace Engine {
class Button;
class DragInput;
class GameObject;
class PointerHint;
class Scene;
class Toggle;
}  // namespace Engine

namespace Render {

class PointerInput {
public:
    // Movement, in reference pixels, after which a press on a DragInput becomes a drag.
    static constexpr float kDragThreshold = 10;

    explicit PointerInput(Engine::Scene& scene) : scene(scene) {}

    // --- Pointer, in reference pixels ---
    void Press(Engine::Vec2 position);
    void Move(Engine::Vec2 position);
    // Returns whether a click was accepted.
    bool Release(Engine::Vec2 position);
    // The pointer went away (focus lost): a drag ends where it was, nothing is clicked.
    void Cancel();
    // A press and release at one point.
    bool Tap(Engine::Vec2 position);
    // The mouse moved with no button held.
    void Hover(Engine::Vec2 position);
    bool IsPressed() const { return pressed; }

    // --- Queries ---
    // The topmost object under the position that takes rays; null when none.
    Engine::GameObject* HitTest(Engine::Vec2 position) const;
    // The button or toggle a tap at the position would click, among views laid out once; null when the
    // view hit has none (a panel, a shade without a handler) or nothing is hit.
    static Engine::GameObject* HandlerAt(const std::vector<PlacedView>& views, Engine::Vec2 position);

private:
    struct Target {
        Engine::GameObject* hit = nullptr;
        Engine::GameObject* handler = nullptr;  // carries the Button or Toggle
        bool interactable = true;
        Engine::DragInput* drag = nullptr;
        Engine::PointerHint* hint = nullptr;
    };
    Target Find(Engine::Vec2 position) const;
    static Target Find(const std::vector<PlacedView>& views, Engine::Vec2 position);
    bool StillInScene(const Engine::DragInput* drag) const;
    bool StillInScene(const Engine::PointerHint* hint) const;
    void EndPressHint();

    Engine::Scene& scene;
    bool pressed = false;
    bool dragging = false;
    Engine::Vec2 pressPosition;
    Engine::Vec2 lastPosition;
    Engine::GameObject* pressHandler = nullptr;
    Engine::DragInput* pressDrag = nullptr;
    Engine::PointerHint* pressHint = nullptr;
    Engine::PointerHint* hoverHint = nullptr;
};

}  // namespace Render
