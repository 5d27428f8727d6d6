#pragma once
// The hero's hit points on the stage's status bar: the number and a bar whose mask shows 0..100.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
struct RectTransform;
}  // namespace Engine

namespace App {

class HpElementView : public Engine::Component {
public:
    Engine::Label* hpText = nullptr;
    Engine::RectTransform* mask = nullptr;
    Engine::Animator* animator = nullptr;
    float size = 116;
    float offset = 2;

    float sizeWithOffset() const { return size - 2 * offset; }

    // --- Display ---
    // Hit points 0..100; the mask's width follows them.
    void UpdateView(int32_t data);
    // The hit animation (trigger "Damping").
    void TriggerDamming();
};

}  // namespace App
