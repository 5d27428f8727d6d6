#include "render/DiceTumble.h"

#include <cmath>
#include <limits>

#include "engine/Animator.h"
#include "engine/DisplaySettings.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace Render {

void DiceTumble::OnEnable() {
    // What the die shows when the page opens is no roll.
    lastText = face ? face->text() : "";
    lastConsumed = animator ? animator->GetBool(CONSUMED_KEY) : true;
    Stop();
}

void DiceTumble::Stop() {
    if (IsSpinning()) spinCounter = (spinCounter + 4 * FacesPerSpin()) % 6;
    spinEnd = -1;
    shownFace = -1;
    if (animator) animator->SetInteger(SPINNING_KEY, 0);
}

int DiceTumble::FacesPerSpin() const {
    return faceSeconds > 0 ? static_cast<int>(std::ceil(seconds / faceSeconds)) : 1;
}

bool DiceTumble::UpdateNeedsEveryFrame() const {
    // A roll it has not seen yet starts a spin in the next frame; a spin under way only needs its end.
    if (!face || !animator || !spinFace) return false;
    const bool consumed = animator->GetBool(CONSUMED_KEY);
    return consumed != lastConsumed || face->text() != lastText;
}

double DiceTumble::NextUpdateDue() const {
    return IsSpinning() ? spinEnd : std::numeric_limits<double>::infinity();
}

void DiceTumble::Update() {
    if (!face || !animator || !spinFace) return;
    const bool consumed = animator->GetBool(CONSUMED_KEY);
    const bool rolled = !consumed && (face->text() != lastText || lastConsumed);
    lastText = face->text();
    lastConsumed = consumed;
    if (consumed || Engine::DisplaySettings::ReducedMotion(scene())) {
        if (IsSpinning()) Stop();
        return;
    }
    const Engine::Time& t = scene().time();
    const double now = t.unscaledTime;
    if (rolled) {
        if (IsSpinning()) spinCounter = (spinCounter + 4 * FacesPerSpin()) % 6;
        shownFace = -1;
        // The frame that sees the roll already spins by its step.
        spinBegin = now - t.unscaledDeltaTime;
        spinEnd = spinBegin + seconds;
        animator->SetInteger(SPINNING_KEY, 1);
        animator->SetTrigger(START_TRIGGER);
    }
    if (!IsSpinning()) return;
    if (now >= spinEnd) {
        Stop();
        return;
    }
    // The faces follow the time since the roll: a frame that comes late shows the face of its moment.
    const int index = faceSeconds > 0 ? static_cast<int>((now - spinBegin) / faceSeconds) : 0;
    if (index == shownFace) return;
    shownFace = index;
    // Runs through the faces in a jumbled order that never repeats the face before.
    const int counter = (spinCounter + 4 * (index + 1)) % 6;
    std::string shown = std::to_string(counter + 1);
    if (shown == face->text()) shown = std::to_string((counter + 2) % 6 + 1);
    spinFace->SetText(shown);
}

}  // namespace Render
