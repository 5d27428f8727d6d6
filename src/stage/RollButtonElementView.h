#pragma once
// The roll button: the rolls left, a quiet look while a roll would change nothing (every die still
// free), and, once none is left, the look of the button that starts the battle.

#include <cstdint>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace App {

class RollButtonElementView : public Engine::Component {
public:
    Engine::Button* button = nullptr;
    Engine::Label* remainingCount = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    void UpdateView(int32_t _data);
    // Sets the animator bool "isIdleRoll": a roll now would refill no die.
    void ShowRollChangesNothing(bool _idle);

    // --- Input ---
    // Throws std::logic_error when the button is not wired.
    Rx::Observable<Rx::Unit> AsEventObservable() const;
};

}  // namespace App
