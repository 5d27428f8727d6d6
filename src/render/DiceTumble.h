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

    bool IsSpinning() const { return spinEnd >= 0; }

protected:
    void OnEnable() override;
    void Update() override;
    // The spin's faces follow the time since the roll, so a spin needs only the frame it ends on; a
    // roll not seen yet needs the next frame.
    bool UpdateNeedsEveryFrame() const override;
    double NextUpdateDue() const override;

private:
    void Stop();
    int FacesPerSpin() const;

    std::string lastText;
    bool lastConsumed = true;
    // The spin under way, in unscaled time; none when spinEnd < 0.
    double spinBegin = 0;
    double spinEnd = -1;
    int shownFace = -1;
    // Where the jumbled order of faces starts: moves on by a whole spin each time.
    int spinCounter = 0;
};

}  // namespace Render
