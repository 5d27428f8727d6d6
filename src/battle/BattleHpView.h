#pragma once
// One fighter's hit-point gauge on the battle page: name, number and a fill whose visible width
// follows the hit points, scaled to the fighter's maximum.

#include <string>

#include "engine/Component.h"
#include "engine/RoutineRunner.h"

namespace Engine {
class Label;
struct RectTransform;
}  // namespace Engine

namespace App {

class BattleHpView : public Engine::Component {
public:
    static constexpr float MAX_GAUGE_SIZE = 400;
    static constexpr double GAUGE_TWEEN_SECONDS = 0.5;

    Engine::Label* textMeshName = nullptr;
    Engine::Label* textMeshHp = nullptr;
    Engine::RectTransform* gaugeBase = nullptr;
    Engine::RectTransform* gaugeFillFront = nullptr;
    Engine::RectTransform* gaugeFillFrontMask = nullptr;
    float sizeFactor = 2;
    float fillOffset = 2;
    float gaugeSize = 200;
    float capSize = 100;

    float gaugeSizeWithOffset() const { return gaugeSize - 2 * fillOffset; }

    // --- Display ---
    // Frame width from the maximum (at most MAX_GAUGE_SIZE), then the current hit points.
    void SetupView(const std::string& name, float maxHp, float hp);
    // The number at once ("0" at or below zero); the fill slides to its new width.
    void UpdateView(float hp);
    // The hit points as the gauge writes them: whole numbers, rounded up while above zero so a fighter
    // still standing never reads "0" (77.5 -> "78", 0.25 -> "1"), "0" at or below zero.
    static std::string HpText(double hp);

private:
    Engine::RoutineId gaugeTween = 0;
};

}  // namespace App
