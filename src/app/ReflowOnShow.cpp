/*
 * Remembers whether the watched object was visible at the last update, so Reapply runs once per
 * showing.
 */
#include "app/ReflowOnShow.h"

#include "app/ScreenReflow.h"
#include "engine/GameObject.h"

namespace App {

void ReflowOnShow::Update() {
    const bool now = watched && watched->activeInHierarchy();
    if (now && !shown)
        if (auto* reflow = gameObject().GetComponent<ScreenReflow>()) reflow->Reapply();
    shown = now;
}

}  // namespace App
