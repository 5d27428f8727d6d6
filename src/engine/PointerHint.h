#pragma once
// Tells when a view is pointed at for a hint: at once while the mouse rests over it, or once a finger
// (or the held mouse button) has stayed on it for HOLD_SECONDS; the hint ends when the pointer leaves
// and lets go. The front-end reports the pointer; a test may call the same.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Engine {

class PointerHint : public Component {
public:
    static constexpr double HOLD_SECONDS = 0.45;

    // true when the hint starts, false when it ends.
    Rx::Observable<bool> OnHintAsObservable() const { return hinted.AsObservable(); }
    bool IsHinting() const { return hinting; }

    // --- Pointer ---
    // The mouse came over the view / went away from it, with no button held.
    void Enter();
    void Exit();
    // A press began on the view / ended (released anywhere, or cancelled).
    void Press();
    void Release();

protected:
    void OnDisable() override;

private:
    Routine Hold();
    void SetHinting(bool value);

    Rx::Subject<bool> hinted;
    bool hovered = false;
    bool held = false;
    bool hinting = false;
};

}  // namespace Engine
