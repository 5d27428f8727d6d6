#pragma once
// Turns each finished drag over its area into a swipe direction: long enough drags only, the larger
// axis deciding, a diagonal counting as horizontal.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "stage/Direction.h"

namespace Engine {
class DragInput;
}

namespace App {

class SwipeInputView : public Engine::Component {
public:
    // Minimum drag length in screen units.
    float inputCommandThreshold = 0.1f;
    // The drag area; the DragInput on this object when left unset.
    Engine::DragInput* dragInput = nullptr;

    // --- Swipes ---
    // Every recognised swipe, at the end of its drag.
    Rx::Observable<Direction> AsObservable() const { return subject.AsObservable(); }
    // The direction of a drag by this delta (release minus press); NONE when it is not longer than the
    // threshold.
    Direction Recognize(Engine::Vec2 delta) const;

protected:
    void OnEnable() override;

private:
    Rx::Subject<Direction> subject;
};

}  // namespace App
