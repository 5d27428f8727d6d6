#include "shell/TriggeredShowClip.h"

#include <limits>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

void TriggeredShowClip::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
}

double TriggeredShowClip::NextUpdateDue() const {
    return shown ? hideAt : std::numeric_limits<double>::infinity();
}

void TriggeredShowClip::Update() {
    if (!animator) return;
    const bool wasShown = IsShown();
    const double now = scene().time().unscaledTime;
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
    shown = now < hideAt;
    if (IsShown() != wasShown || !animator->HasParameter(shownParameter)) animator->SetBool(shownParameter, IsShown());
}

}  // namespace App
