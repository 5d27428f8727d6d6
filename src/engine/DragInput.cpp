#include "engine/DragInput.h"

namespace Engine {

void DragInput::BeginDrag(Vec2 position) {
    if (!isActiveAndEnabled()) return;
    dragging = true;
    start = position;
    dragged.OnNext(DragEvent{DragPhase::BEGIN, position, start});
}

void DragInput::Drag(Vec2 position) {
    if (!dragging || !isActiveAndEnabled()) return;
    dragged.OnNext(DragEvent{DragPhase::MOVE, position, start});
}

void DragInput::EndDrag(Vec2 position) {
    if (!dragging) return;
    dragging = false;
    if (!isActiveAndEnabled()) return;
    dragged.OnNext(DragEvent{DragPhase::END, position, start});
}

}  // namespace Engine
