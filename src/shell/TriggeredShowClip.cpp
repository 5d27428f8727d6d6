#include "shell/TriggeredShowClip.h"

#include <limits>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

void TriggeredShowClip::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    seenVersion.reset();
}

double TriggeredShowClip::NextUpdateDue() const {
    return shown ? hideAt : std::numeric_limits<double>::infinity();
}

void TriggeredShowClip::Update() {
    if (!animator) return;
    const bool wasShown = IsShown();
    const double now = scene().time().unscaledTime;
    // An animator whose parameters did not change since the last look set no trigger.
    if (animator->Version() != seenVersion) {
        const int shows = animator->TriggerCount(showTrigger);
        if (shows != seenShows) {
            seenShows = shows;
            hideAt = now + holdSeconds;
        }
        if (!hideTrigger.empty()) {
            const int hides = animator->TriggerCount(hideTrigger);
            if (hides != seenHides) {
                seenHides = hides;
                hideAt = now;
            }
        }
    }
    shown = now < hideAt;
    // A parameter once set stays: only the first look may find it missing.
    if (IsShown() != wasShown || !parameterSet) {
        if (IsShown() != wasShown || !animator->HasParameter(shownParameter)) animator->SetBool(shownParameter, IsShown());
        parameterSet = true;
    }
    seenVersion = animator->Version();
}

}  // namespace App
