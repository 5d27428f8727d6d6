/*
 * Builds declarations as plain data: each factory returns a set with a single visibility or
 * trigger entry, and And joins sets into richer ones. The entries are filled by position, so their
 * values must follow the field order in the header; duration and amount are both floats, and
 * swapping them would still compile.
 */
#include "render/MotionSet.h"

namespace Render {

std::string ToString(MotionKind kind) {
    switch (kind) {
        case MotionKind::FADE: return "FADE";
        case MotionKind::SLIDE: return "SLIDE";
        case MotionKind::POP: return "POP";
        case MotionKind::BOUNCE: return "BOUNCE";
        case MotionKind::SHAKE: return "SHAKE";
        case MotionKind::FLOAT: return "FLOAT";
    }
    // Reached by a value cast from outside the enumeration.
    return "UNKNOWN";
}

// Works on a copy, so neither operand changes. Repeated entries are kept, and their effects
// combine when played.
MotionSet MotionSet::And(const MotionSet& other) const {
    MotionSet both = *this;
    both.visibility.insert(both.visibility.end(), other.visibility.begin(), other.visibility.end());
    both.triggers.insert(both.triggers.end(), other.triggers.begin(), other.triggers.end());
    return both;
}

MotionSet MotionSet::Page(int32_t pageType, std::string parameter) {
    MotionSet set;
    // Setting `equals` makes this compare an integer; the factories that pass nullopt read a bool.
    set.visibility.push_back({std::move(parameter), pageType, MotionKind::FADE, {0, 0}, 0.25f});
    return set;
}

MotionSet MotionSet::Popup(std::string parameter) {
    MotionSet set;
    set.visibility.push_back({std::move(parameter), std::nullopt, MotionKind::POP, {0, 0}, 0.22f});
    return set;
}

MotionSet MotionSet::SlideIn(std::string parameter, Engine::Vec2 from) {
    MotionSet set;
    // `from` is the offset at the hidden end, so {-300, 0} comes in from the left and leaves the
    // same way.
    set.visibility.push_back({std::move(parameter), std::nullopt, MotionKind::SLIDE, from, 0.3f});
    return set;
}

MotionSet MotionSet::FadeWhile(std::string parameter) {
    MotionSet set;
    set.visibility.push_back({std::move(parameter), std::nullopt, MotionKind::FADE, {0, 0}, 0.2f});
    return set;
}

MotionSet MotionSet::Bounce(std::string trigger, float amount) {
    MotionSet set;
    set.triggers.push_back({std::move(trigger), MotionKind::BOUNCE, 0.45f, amount, {0, 0}});
    return set;
}

MotionSet MotionSet::Appear(std::string trigger) {
    MotionSet set;
    // SLIDE does not read the amount, hence 0. A positive y starts the view 24 lower, so it rises
    // into place.
    set.triggers.push_back({std::move(trigger), MotionKind::SLIDE, 0.35f, 0, {0, 24}});
    return set;
}

MotionSet MotionSet::Shake(std::string trigger, float pixels) {
    MotionSet set;
    set.triggers.push_back({std::move(trigger), MotionKind::SHAKE, 0.4f, pixels, {0, 0}});
    return set;
}

MotionSet MotionSet::FloatUp(std::string trigger, float pixels, float seconds) {
    MotionSet set;
    // The entry takes the duration before the amount, the reverse of the parameters here.
    set.triggers.push_back({std::move(trigger), MotionKind::FLOAT, seconds, pixels, {0, 0}});
    return set;
}

}  // namespace Render
