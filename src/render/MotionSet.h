#pragma once
// What an animator's parameters look like on screen, declared per view by the scene description and
// played by Render::Motion:
//   page.AddComponent<Render::Motion>(Render::MotionSet::Page(2));
//   popup.AddComponent<Render::Motion>(Render::MotionSet::Popup().And(Render::MotionSet::Bounce("Damping")));

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace Render {

enum class MotionKind : int32_t {
    FADE = 0,   // opacity
    SLIDE = 1,  // moves in from an offset, fading
    POP = 2,    // grows from a little smaller with an overshoot, fading
    BOUNCE = 3, // a damped swell of the scale; for triggers
    SHAKE = 4,  // a fading sideways shake; for triggers
    FLOAT = 5,  // rises by `amount` reference pixels while fading out, unseen between plays; for triggers
};

std::string ToString(MotionKind kind);

// A view shown while a parameter holds and hidden otherwise. A bool parameter holds when true; with
// `equals` set, an integer parameter holds when it has that value. A hidden view is neither drawn nor
// reached by the pointer.
struct VisibilityMotion {
    std::string parameter;
    std::optional<int32_t> equals;
    MotionKind kind = MotionKind::FADE;
    Engine::Vec2 slideOffset{0, 0};
    float duration = 0.25f;
};

// A one-shot played each time a trigger is set. `amount` is the scale swell (BOUNCE, POP) or the shake
// width in reference pixels (SHAKE); FADE and SLIDE play an appearance.
struct TriggerMotion {
    std::string parameter;
    MotionKind kind = MotionKind::BOUNCE;
    float duration = 0.4f;
    float amount = 0.15f;
    Engine::Vec2 slideOffset{0, 0};
};

struct MotionSet {
    std::vector<VisibilityMotion> visibility;
    std::vector<TriggerMotion> triggers;

    // Both declarations together.
    MotionSet And(const MotionSet& other) const;

    // --- Common declarations ---
    // A page shown while the integer "PageType" equals its type; cross-fades.
    static MotionSet Page(int32_t pageType, std::string parameter = "PageType");
    // A popup shown while the bool "isOpened" is true; pops in, fades out.
    static MotionSet Popup(std::string parameter = "isOpened");
    // A panel that slides in from an offset while a bool is true (side menus).
    static MotionSet SlideIn(std::string parameter, Engine::Vec2 from);
    // A view that is shown while a bool is true and simply fades.
    static MotionSet FadeWhile(std::string parameter);
    static MotionSet Bounce(std::string trigger = "Damping", float amount = 0.18f);
    // Fades in while rising a little.
    static MotionSet Appear(std::string trigger = "Appear");
    static MotionSet Shake(std::string trigger, float pixels = 12);
    // Shown only while it rises and fades after each trigger (a damage number).
    static MotionSet FloatUp(std::string trigger, float pixels = 70, float seconds = 0.9f);
};

}  // namespace Render
