/*
 * Turns pointer calls into BEGIN, MOVE and END events on one stream, with `dragging` dropping
 * moves and ends that follow no accepted begin.
 */
#include "engine/DragInput.h"

#include "engine/FaultGuard.h"
#include "engine/GameObject.h"

namespace Engine {

void DragInput::BeginDrag(Vec2 position) {
    if (!isActiveAndEnabled()) return;
    dragging = true;
    start = position;
    Emit(DragEvent{DragPhase::BEGIN, position, start});
}

void DragInput::Drag(Vec2 position) {
    if (!dragging || !isActiveAndEnabled()) return;
    Emit(DragEvent{DragPhase::MOVE, position, start});
}

void DragInput::EndDrag(Vec2 position) {
    if (!dragging) return;
    // Cleared before the active check, so a release over a deactivated object still ends the drag,
    // silently.
    dragging = false;
    if (!isActiveAndEnabled()) return;
    Emit(DragEvent{DragPhase::END, position, start});
}

void DragInput::Emit(const DragEvent& event) {
    FaultGuard::Run("DragInput", "drag on " + gameObject().Path(), [&] { dragged.OnNext(event); });
}

}  // namespace Engine
