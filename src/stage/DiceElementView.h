#pragma once
// One die of the dice row: its face, its selected/used/joker look and its click.

#include <cstdint>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Unit.h"
#include "stage/model/DiceInfo.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace App {

class DiceElementView : public Engine::Component {
public:
    Engine::Label* numberText = nullptr;
    Engine::Button* button = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    void UpdateView(const DiceInfo& _data);
    // Staggers the dice's motion along the row: die k plays at speed 1 / (k + 1).
    void SetAnimationDelay(int32_t _factor);

    // --- Input ---
    // The clicks on the die; throws std::logic_error when the button is not wired.
    Rx::Observable<Rx::Unit> AsEventObservable() const;
};

}  // namespace App
