#pragma once
// A die that tumbles when it is rolled: for a short spin its face runs through other numbers, hopping
// and squashing, before it settles on the number rolled. It only looks: the die's real label keeps the
// rolled number the whole time (hidden while the spin face shows), so rules, saves and tests never see
// the spin, and the spin's faces come from a counter of its own, not from the game's random draws. With
// reduced motion the die shows its number at once.
//
// Watches the real label: a new number on a die in play, or a die coming back into play, starts a spin.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace Render {

class DiceTumble : public Engine::Component {
public:
    // The animator integer that is 1 while spinning (the real face hides, the spin face shows) and the
    // trigger set when a spin starts (for the die's hop).
    static constexpr const char* SPINNING_KEY = "Tumbling";
    static constexpr const char* START_TRIGGER = "Tumble";
    // While this bool is true the die is out of play and does not spin.
    static constexpr const char* CONSUMED_KEY = "isConsumed";

    Engine::Label* face = nullptr;      // the die's real number
    Engine::Label* spinFace = nullptr;  // what shows during the spin
    Engine::Animator* animator = nullptr;
    float seconds = 0.5f;
    float faceSeconds = 0.06f;

    bool IsSpinning() const { return remaining > 0; }

protected:
    void OnEnable() override;
    void Update() override;
    // A spin runs frame by frame; a resting die only watches for the next roll.
    bool UpdateNeedsEveryFrame() const override { return IsSpinning(); }

private:
    void Stop();

    std::string lastText;
    bool lastConsumed = true;
    float remaining = 0;
    float untilNextFace = 0;
    int spinCounter = 0;
};

}  // namespace Render
