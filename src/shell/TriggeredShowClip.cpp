/*
 * Polls the animator's trigger counts each frame and turns them into a countdown; the view counts
 * as shown while it is above zero.
 */
#include "shell/TriggeredShowClip.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

void TriggeredShowClip::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
}

void TriggeredShowClip::Update() {
    if (!animator) return;
    const bool wasShown = IsShown();
    if (remainingSeconds > 0) remainingSeconds -= scene().time().unscaledDeltaTime;
    const int shows = animator->TriggerCount(showTrigger);
    if (shows != seenShows) {
        seenShows = shows;
        remainingSeconds = holdSeconds;
    }
    // Checked after the show trigger, so a hide in the same frame wins.
    if (!hideTrigger.empty()) {
        const int hides = animator->TriggerCount(hideTrigger);
        if (hides != seenHides) {
            seenHides = hides;
            remainingSeconds = 0;
        }
    }
    // Written on a change, or while the animator still lacks the parameter.
    if (IsShown() != wasShown || !animator->HasParameter(shownParameter)) animator->SetBool(shownParameter, IsShown());
}

}  // namespace App
