#pragma once
// A clickable view. Click() is what a tap, a mouse click, a key binding or a test does: it is accepted
// only while the button is active, interactable and not under a non-interactable group.

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace Engine {

class Button : public Component {
public:
    bool interactable = true;

    Rx::Observable<Rx::Unit> OnClickAsObservable() const { return clicked.AsObservable(); }
    // Returns whether the click was accepted.
    bool Click();
    // Whether a click now would be accepted.
    bool IsClickable() const;

private:
    Rx::Subject<Rx::Unit> clicked;
};

}  // namespace Engine
