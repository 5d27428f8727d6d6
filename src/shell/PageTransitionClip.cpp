/*
 * Polls the animator's page number at each update and raises an event through the setter when it
 * moves to a cued page.
 */
#include "shell/PageTransitionClip.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "shell/AnimationPrameterSetter.h"

namespace App {

void PageTransitionClip::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    if (!setter) setter = gameObject().GetComponent<Mirel_Utils::AnimationPrameterSetter>();
}

void PageTransitionClip::Update() {
    if (!animator || !setter || !animator->HasParameter(PAGE_TYPE_KEY)) return;
    const int32_t page = animator->GetInteger(PAGE_TYPE_KEY);
    // The page shown at start is where the app opens, not a transition.
    const bool changed = shownPage.has_value() && *shownPage != page;
    // Stored before the cue check, so uncued pages count too. With cuePages {1}, the pages 1, 2, 1
    // raise the event on the return to 1; if 2 were not stored, that return would look like no
    // change.
    shownPage = page;
    if (!changed) return;
    if (!cuePages.empty() && std::find(cuePages.begin(), cuePages.end(), page) == cuePages.end()) return;
    setter->TriggerCallbackEvent(Mirel_Utils::AnimationEvent{eventName, page, 0});
}

}  // namespace App
