/*
 * Turns pad events into intents sent through onIntent. Handle passes plain buttons on at once,
 * while D-pad and stick directions go through Press, which also records them in held, keyed by pad
 * and source. Advance walks that table and sends repeats until Release removes the entry. The
 * stick position is remembered per pad, because an axis event brings one coordinate at a time.
 */
#include "app/PadInput.h"

#include <cmath>

namespace App {

std::optional<InputIntent> PadInput::IntentOf(Render::PadButton button) {
    switch (button) {
        case Render::PadButton::A: return InputIntent::ACTIVATE;
        case Render::PadButton::B: return InputIntent::BACK;
        case Render::PadButton::X: return InputIntent::QUICK;
        case Render::PadButton::START: return InputIntent::SETTINGS;
        case Render::PadButton::LEFT_SHOULDER: return InputIntent::PREVIOUS;
        case Render::PadButton::RIGHT_SHOULDER: return InputIntent::NEXT;
        case Render::PadButton::DPAD_UP: return InputIntent::UP;
        case Render::PadButton::DPAD_DOWN: return InputIntent::DOWN;
        case Render::PadButton::DPAD_LEFT: return InputIntent::LEFT;
        case Render::PadButton::DPAD_RIGHT: return InputIntent::RIGHT;
        default: return std::nullopt;
    }
}

namespace {
bool IsDirection(InputIntent intent) {
    return intent == InputIntent::UP || intent == InputIntent::DOWN || intent == InputIntent::LEFT ||
           intent == InputIntent::RIGHT;
}
}  // namespace

void PadInput::Handle(const Render::PadEvent& event) {
    using Kind = Render::PadEvent::Kind;
    switch (event.kind) {
        case Kind::BUTTON_DOWN: {
            const auto intent = IntentOf(event.button);
            if (!intent) return;
            if (IsDirection(*intent))
                Press({event.pad, Source::DPAD}, *intent);
            else if (onIntent)
                onIntent(*intent);
            return;
        }
        case Kind::BUTTON_UP: {
            const auto intent = IntentOf(event.button);
            // The direction goes along so that Release can tell which of the D-pad's buttons was
            // let go.
            if (intent && IsDirection(*intent)) Release({event.pad, Source::DPAD}, intent);
            return;
        }
        case Kind::AXIS:
            if (event.axis == Render::PadAxis::OTHER) return;
            (event.axis == Render::PadAxis::LEFT_X ? sticks[event.pad].first : sticks[event.pad].second) = event.value;
            Stick(event.pad);
            return;
        // Without this, a direction held while the pad is pulled out would go on repeating.
        case Kind::REMOVED:
            Release({event.pad, Source::DPAD});
            Release({event.pad, Source::STICK});
            sticks.erase(event.pad);
            return;
    }
}

void PadInput::Stick(int32_t pad) {
    const auto [x, y] = sticks[pad];
    const HoldKey key{pad, Source::STICK};
    const bool holding = held.count(key) > 0;
    const float reach = std::max(std::fabs(x), std::fabs(y));
    // The limit depends on the state: a reach of 0.4 keeps a held direction going but is too
    // little to start one.
    if (reach < (holding ? RELEASE_ZONE : DEAD_ZONE)) {
        Release(key);
        return;
    }
    if (!holding && reach < DEAD_ZONE) return;
    // A tie goes to the horizontal axis, and positive y means down.
    const InputIntent direction = std::fabs(x) >= std::fabs(y) ? (x > 0 ? InputIntent::RIGHT : InputIntent::LEFT)
                                                                : (y > 0 ? InputIntent::DOWN : InputIntent::UP);
    // Pressing again would restart the pause, so an unchanged direction leaves the hold alone.
    if (holding && held[key].direction == direction) return;
    if (holding && reach < DEAD_ZONE) return;  // a turn counts only once pushed fully again
    Press(key, direction);
}

void PadInput::Press(HoldKey key, InputIntent direction) {
    // One hold per pad and source: a new direction replaces the old one and starts its pause
    // afresh.
    held[key] = Hold{direction};
    if (onIntent) onIntent(direction);
}

void PadInput::Release(HoldKey key, std::optional<InputIntent> direction) {
    auto it = held.find(key);
    // Of two D-pad buttons held, letting go of the earlier one leaves the later one repeating.
    if (it != held.end() && (!direction || it->second.direction == *direction)) held.erase(it);
}

void PadInput::Advance(double seconds) {
    for (auto& [key, hold] : held) {
        hold.heldFor += seconds;
        // A long step catches up: 0.65 seconds from a fresh press passes 0.4, 0.52 and 0.64 and
        // sends three repeats. onIntent runs while held is being walked, so it must not clear it.
        while (hold.heldFor >= hold.nextRepeat) {
            hold.nextRepeat += REPEAT_INTERVAL;
            if (onIntent) onIntent(hold.direction);
        }
    }
}

}  // namespace App
