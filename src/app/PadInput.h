#pragma once
// A gamepad's buttons and left stick as intents: D-pad and stick move the focus, A activates, B backs
// out, X is the quick key (roll, skip), Start opens the settings, the shoulders swipe the worlds. A held
// direction repeats, after a pause, as a held arrow key does; the stick counts only beyond its dead
// zone, and only its stronger axis, so a diagonal push moves one way. Made-up events drive it as well
// as a real pad, so the headless game can be played by pad.

#include <functional>
#include <map>
#include <optional>

#include "app/InputIntent.h"
#include "render/PadEvent.h"

namespace App {

class PadInput {
public:
    // The stick must leave the middle this far (of its full travel) to count, and come back within the
    // smaller distance to let go, so a stick resting near the edge does not flicker.
    static constexpr float DEAD_ZONE = 0.5f;
    static constexpr float RELEASE_ZONE = 0.35f;
    static constexpr double REPEAT_DELAY = 0.4;     // seconds a direction is held before it repeats
    static constexpr double REPEAT_INTERVAL = 0.12;  // seconds between repeats

    explicit PadInput(std::function<void(InputIntent)> onIntent) : onIntent(std::move(onIntent)) {}

    // --- Events ---
    void Handle(const Render::PadEvent& event);
    // Real time passing: held directions repeat.
    void Advance(double seconds);
    // Lets go of everything held (the pad was pulled out, the window lost the focus).
    void ReleaseAll() { held.clear(); }

    // The intent a button stands for; none for a button without one.
    static std::optional<InputIntent> IntentOf(Render::PadButton button);

private:
    // Something held down that repeats: a D-pad button or the stick of one pad.
    struct Hold {
        InputIntent direction;
        double heldFor = 0;
        double nextRepeat = REPEAT_DELAY;
    };
    enum class Source { DPAD, STICK };
    using HoldKey = std::pair<int32_t, Source>;

    void Press(HoldKey key, InputIntent direction);
    void Release(HoldKey key, std::optional<InputIntent> direction = std::nullopt);
    void Stick(int32_t pad);

    std::function<void(InputIntent)> onIntent;
    std::map<HoldKey, Hold> held;
    std::map<int32_t, std::pair<float, float>> sticks;  // per pad: left stick x, y
};

}  // namespace App
