/*
 * Two flags, hovered and held, keep the hint up: either one starts it, and it ends once both are
 * cleared or the component is disabled.
 */
#include "engine/PointerHint.h"

#include "engine/FaultGuard.h"
#include "engine/GameObject.h"

namespace Engine {

void PointerHint::Enter() {
    if (!isActiveAndEnabled()) return;
    hovered = true;
    SetHinting(true);
}

void PointerHint::Exit() {
    hovered = false;
    if (!held) SetHinting(false);
}

void PointerHint::Press() {
    if (!isActiveAndEnabled()) return;
    StopAllRoutines();
    StartRoutine(Hold());
}

void PointerHint::Release() {
    // Ends a wait still running, so a press shorter than HOLD_SECONDS cannot start the hint after
    // release.
    StopAllRoutines();
    held = false;
    if (!hovered) SetHinting(false);
}

void PointerHint::OnDisable() {
    hovered = held = false;
    SetHinting(false);
}

Routine PointerHint::Hold() {
    co_await WaitSeconds{HOLD_SECONDS};
    held = true;
    SetHinting(true);
}

void PointerHint::SetHinting(bool value) {
    if (value == hinting) return;
    hinting = value;
    FaultGuard::Run("PointerHint", "hint on " + gameObject().Path(), [&] { hinted.OnNext(value); });
}

}  // namespace Engine
