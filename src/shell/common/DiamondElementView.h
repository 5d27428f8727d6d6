#pragma once
// The player's diamonds on the status panel; a tap on it opens the diamond shop.

#include <cstdint>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class DiamondElementView : public Engine::Component {
public:
    Engine::Label* textMesh = nullptr;
    Engine::Button* button = nullptr;

    // --- Display ---
    void UpdateView(int64_t diamond);

    // --- Input ---
    // The taps on the counter; throws std::logic_error when the button is not wired.
    Rx::Observable<Rx::Unit> AsEventObservable() const;
};

}  // namespace App
