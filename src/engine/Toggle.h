#pragma once
// An on/off switch: clicking flips it and reports the new value.

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Engine {

class Toggle : public Component {
public:
    bool interactable = true;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { on = value; }
    Rx::Observable<bool> OnValueChangedAsObservable() const { return changed.AsObservable(); }
    // Flips the switch as a player's click does; false when the toggle does not take clicks now.
    bool Click();

private:
    bool on = false;
    Rx::Subject<bool> changed;
};

}  // namespace Engine
