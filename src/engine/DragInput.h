#pragma once
// Receives drags over its rectangle (a finger or the mouse held down and moved) and reports their
// phases with positions in reference pixels.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Engine {

enum class DragPhase : int { BEGIN = 0, MOVE = 1, END = 2 };

struct DragEvent {
    DragPhase phase;
    Vec2 position;
    Vec2 start;
    Vec2 Delta() const { return position - start; }
};

class DragInput : public Component {
public:
    Rx::Observable<DragEvent> OnDragAsObservable() const { return dragged.AsObservable(); }

    void BeginDrag(Vec2 position);
    void Drag(Vec2 position);
    void EndDrag(Vec2 position);
    bool IsDragging() const { return dragging; }

private:
    // Handlers that throw are logged, never passed on to the input that called.
    void Emit(const DragEvent& event);

    Rx::Subject<DragEvent> dragged;
    Vec2 start;
    bool dragging = false;
};

}  // namespace Engine
