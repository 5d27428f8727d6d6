#include "app/FocusRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {
namespace {

// How much a step sideways counts against a step straight ahead: a control a little further on in the
// same row beats a nearer one a row off.
constexpr float kSidewaysWeight = 3;
// Centres closer than this along the direction count as level with each other.
constexpr float kLevel = 1;

// The gap between two ranges, 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

}  // namespace

int FocusRules::Next(const std::vector<Engine::Rect>& controls, int from, InputIntent direction) {
    if (from < 0 || from >= static_cast<int>(controls.size())) return -1;
    const bool horizontal = direction == InputIntent::LEFT || direction == InputIntent::RIGHT;
    const float sign = (direction == InputIntent::RIGHT || direction == InputIntent::DOWN) ? 1.0f : -1.0f;
    if (!horizontal && direction != InputIntent::UP && direction != InputIntent::DOWN) return -1;
    const Engine::Rect& here = controls[from];
    const Engine::Vec2 origin = here.Center();

    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (i == from) continue;
        const Engine::Rect& there = controls[i];
        const Engine::Vec2 centre = there.Center();
        const float ahead = ((horizontal ? centre.x - origin.x : centre.y - origin.y)) * sign;
        if (ahead < kLevel) continue;
        // Sideways: how far the other control's row (or column) lies beside this one's, then how far
        // the centres are apart, so of two controls in the row the one in line wins.
        const float beside = horizontal ? Gap(here.y, here.y + here.height, there.y, there.y + there.height)
                                        : Gap(here.x, here.x + here.width, there.x, there.x + there.width);
        const float offCentre = std::fabs(horizontal ? centre.y - origin.y : centre.x - origin.x);
        const float score = ahead + kSidewaysWeight * beside + 0.5f * offCentre;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int FocusRules::First(const std::vector<Engine::Rect>& controls) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const Engine::Rect& a = controls[i];
        const Engine::Rect& b = controls[best];
        // Same row when their heights overlap at the middle of the upper one.
        const bool sameRow = std::fabs(a.Center().y - b.Center().y) < std::min(a.height, b.height) / 2;
        if (sameRow ? a.x < b.x : a.y < b.y) best = i;
    }
    return best;
}

}  // namespace App
