#pragma once
// The damage number that floats up from a fighter when it is hit: at each hit trigger of the fighter's
// animator it shows the amount of the float parameter "HitDamage" ("-12"), and its motion (a FLOAT
// one-shot on the same trigger) lifts and fades it. It only looks; with reduced motion no number shows.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace Render {

class HitNumber : public Engine::Component {
public:
    static constexpr const char* DAMAGE_KEY = "HitDamage";

    Engine::Animator* animator = nullptr;  // the fighter's
    Engine::Label* text = nullptr;
    const char* trigger = "Hit";

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    // Only follows the hit trigger: a hit not shown yet needs the next frame.
    bool UpdateNeedsEveryFrame() const override;

private:
    int seen = 0;
    Engine::Animator* followed = nullptr;
};

}  // namespace Render
