#include "render/DiceTumble.h"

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
    remaining = 0;
    if (animator) animator->SetInteger(SPINNING_KEY, 0);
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
    if (rolled) {
        remaining = seconds;
        untilNextFace = 0;
        animator->SetInteger(SPINNING_KEY, 1);
        animator->SetTrigger(START_TRIGGER);
    }
    if (!IsSpinning()) return;
    const float delta = static_cast<float>(scene().time().unscaledDeltaTime);
    remaining -= delta;
    if (remaining <= 0) {
        Stop();
        return;
    }
    untilNextFace -= delta;
    if (untilNextFace <= 0) {
        untilNextFace = faceSeconds;
        // Runs through the faces in a jumbled order that never repeats the face before.
        spinCounter = (spinCounter + 4) % 6;
        std::string shown = std::to_string(spinCounter + 1);
        if (shown == face->text()) shown = std::to_string((spinCounter + 2) % 6 + 1);
        spinFace->SetText(shown);
    }
}

}  // namespace Render
