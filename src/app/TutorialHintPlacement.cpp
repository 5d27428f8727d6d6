/*
 * Places the hint box again on every Update, beside the cutout's current hole and centred across
 * the screen. The animator's bool picks the side, the room available can overrule it, and the
 * recorded animator version lets IsPlaced tell whether the position is up to date.
 */
#include "app/TutorialHintPlacement.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"

namespace App {

void TutorialHintPlacement::Update() {
    if (!cutout || !box) return;
    const Engine::Rect hole = cutout->Hole();
    const float height = box->rect.sizeDelta.y;
    const float width = box->rect.sizeDelta.x;
    const float screenHeight = Engine::HighlightCutout::kReferenceHeight;
    // With a gap of 24 and a box 200 high, a hole at y 220 gives 220 - 24 - 200 = -4, which is
    // under the margin of 12, so the box goes below if it fits there.
    const float above = hole.y - gap - height;
    const float below = hole.y + hole.height + gap;
    const bool aboveFits = above >= screenMargin;
    const bool belowFits = below + height <= screenHeight - screenMargin;
    bool upper = animator && animator->GetBool("isUpper");
    if (upper && !aboveFits && belowFits) upper = false;
    if (!upper && !belowFits && aboveFits) upper = true;
    // When neither side has room the requested side stands, and the clamp pulls the box back on
    // screen even if it then overlaps the hole. The box must be no taller than the screen less
    // both margins, or the clamp's bounds would cross.
    const float y = std::clamp(upper ? above : below, screenMargin, screenHeight - screenMargin - height);
    box->rect.SetRect((Engine::HighlightCutout::kReferenceWidth - width) / 2, y, width, height);
    placed = true;
    if (animator) placedVersion = animator->Version();
}

// False from a change in the animator's version until the next Update has moved the box.
bool TutorialHintPlacement::IsPlaced() const { return placed && (!animator || placedVersion == animator->Version()); }

}  // namespace App
