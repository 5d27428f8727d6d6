#pragma once
// A title that is also a button; it only passes its clicks on.

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Engine {
class Button;
}

namespace App {

class QuestionsTitleButtonView : public Engine::Component {
public:
    // The button of the same object when the scene leaves it unset.
    Engine::Button* button = nullptr;

    // --- Input ---
    // Never emits without a button.
    Rx::Observable<Rx::Unit> OnClickAsObservable();

    // --- Display (the title shows scene data only) ---
    void UpdateView() {}
};

}  // namespace App
