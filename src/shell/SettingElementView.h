#pragma once
// The status panel's settings button; it only passes its clicks on.

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Engine {
class Button;
}

namespace App {

class SettingElementView : public Engine::Component {
public:
    // The button of the same object when the scene leaves it unset.
    Engine::Button* button = nullptr;

    // --- Input ---
    // Never emits without a button.
    Rx::Observable<Rx::Unit> OnClickAsObservable();
};

}  // namespace App
