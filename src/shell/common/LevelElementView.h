#pragma once
// The hero's level on the stage's status bar.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace App {

class LevelElementView : public Engine::Component {
public:
    Engine::Label* levelText = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Display ---
    void UpdateView(int32_t data);
    // The level-up animation (trigger "Damping").
    void TriggerDamming();
};

}  // namespace App
