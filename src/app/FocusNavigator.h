#pragma once
// The keyboard and gamepad focus of a scene: which control a press of Enter or pad A would click. The
// controls are the buttons and toggles a player could tap now: shown, taking clicks, on the screen and
// not covered by anything drawn above them, inside the topmost popup when one is shown and inside the
// tutorial's cut-out while the tutorial is up. Arrow keys and the D-pad move the focus to the nearest
// control that way (FocusRules). No window is needed: the focus is a plain state the tests can read,
// and the window only draws a ring around it.
//
// Spending hearts, diamonds or coins is never a side effect of mashing keys: the focus never lands on
// a control that spends by itself (when a screen appears or a popup opens it goes to a calm default),
// and before the ring has been seen Enter clicks only a calm main control (the splash, the roll);
// otherwise it shows the ring first, so a spending control takes a second, deliberate press.

#include <string>
#include <vector>

#include "app/InputIntent.h"
#include "engine/Geometry.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

class FocusNavigator {
public:
    struct Control {
        Engine::GameObject* object = nullptr;
        Engine::Rect rect;  // on screen, in reference pixels
    };

    explicit FocusNavigator(Engine::Scene& scene) : scene(scene) {}

    // --- Controls ---
    // The controls a player could tap now, in drawing order.
    std::vector<Control> Controls() const;
    // The root the controls are taken from: the topmost popup shown, the tutorial's overlay while it
    // is up, else null for the whole screen.
    const Engine::GameObject* Scope() const;
    // Whether clicking the object spends hearts, diamonds or coins (the stage's enter button, the next
    // stage and the retry, a purchase's confirmation).
    static bool Spends(const Engine::GameObject& object);

    // --- Focus ---
    // The focused control; null when none, or when it is no longer a control (the screen changed).
    Engine::GameObject* Focused() const;
    // Moves the focus; false when the object is not a control now.
    bool Focus(Engine::GameObject& object);
    void Clear() { focused = nullptr; }
    // The arrow keys and D-pad: moves the focus to the next control that way; with nothing focused it
    // goes to the screen's main control. False when no control lies that way (the caller may swipe).
    bool Move(InputIntent direction);
    // Enter and pad A: clicks the focused control as a tap would. With the ring not yet shown (or
    // nothing focused) it shows the ring on the focus (or the screen's main control) and clicks it only
    // when that is a calm main control. False when there was nothing to focus or click.
    bool Activate();
    // Once a frame: a focus the screen lost (a popup opened, a page changed) moves to the calm default,
    // looked for over the frames a popup takes to come in.
    void Refresh();

    // --- The ring ---
    // Shown from the first key or pad press until the mouse or a finger is used again.
    bool IsRingShown() const { return ringShown; }
    void ShowRing(bool shown) { ringShown = shown; }
    // What the ring is drawn around: the focused control while the ring is shown (for a tap area over
    // the whole page, the prompt it stands for), else null.
    const Engine::GameObject* RingTarget() const;

private:
    // The screen's main control: its first default that is a control now, else the first in reading
    // order. With calmOnly, never one that spends.
    Engine::GameObject* Default(const std::vector<Control>& controls, bool calmOnly) const;
    bool IsStillControl(const Engine::GameObject& object) const;

    Engine::Scene& scene;
    // Only compared with live controls, never followed: the object may be gone.
    Engine::GameObject* focused = nullptr;
    const Engine::GameObject* focusedScope = nullptr;
    bool ringShown = false;
    int lookFor = 0;  // frames left to look for the calm default of a screen that showed none yet
};

}  // namespace App
