#pragma once
// The stage's coins on the board page's status bar.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace App {

class CreditElementView : public Engine::Component {
public:
    Engine::Label* creditText = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    void UpdateView(int32_t data);
    // The gain animation (trigger "Damping").
    void TriggerDamming();
};

}  // namespace App
