#include "render/HitNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Animator.h"
#include "engine/Label.h"

namespace Render {

void HitNumber::OnEnable() {
    if (animator) seen = animator->TriggerCount(trigger);
    WakeUpdates();
}

void HitNumber::OnDestroy() {
    if (followed) followed->RemoveFollower(this);
}

bool HitNumber::UpdateNeedsEveryFrame() const { return animator && text && animator->TriggerCount(trigger) != seen; }

void HitNumber::Update() {
    if (!animator || !text) return;
    // Asleep between hits: the fighter's animator wakes it when a parameter changes.
    if (followed != animator) {
        if (followed) followed->RemoveFollower(this);
        followed = animator;
        followed->AddFollower(this);
    }
    SleepUpdates();
    const int count = animator->TriggerCount(trigger);
    if (count == seen) return;
    seen = count;
    // Whole hit points, as the gauges show them; a hit below one point still reads as a hit.
    const float damage = animator->GetFloat(DAMAGE_KEY);
    const long shown = std::max(1L, std::lround(damage));
    char written[24];
    std::snprintf(written, sizeof written, "-%ld", shown);
    text->SetText(written);
}

}  // namespace Render
