#include "app/TutorialHintPlacement.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"

namespace App {

void TutorialHintPlacement::Update() {
    if (!cutout || !box) return;
    const Engine::Rect hole = cutout->Hole();
    // A screen laid out narrower than the box (a large interface scale) takes it scaled down to fit.
    const Engine::Rect area = cutout->Area();
    const float fit = std::min(1.0f, (area.width - 2 * screenMargin) / std::max(box->rect.sizeDelta.x, 1.0f));
    box->rect.localScale = {fit, fit};
    const float height = box->rect.sizeDelta.y * fit;
    const float width = box->rect.sizeDelta.x * fit;
    const float screenHeight = area.height;
    const float above = hole.y - gap - height;
    const float below = hole.y + hole.height + gap;
    const bool aboveFits = above >= screenMargin;
    const bool belowFits = below + height <= screenHeight - screenMargin;
    bool upper = animator && animator->GetBool("isUpper");
    if (upper && !aboveFits && belowFits) upper = false;
    if (!upper && !belowFits && aboveFits) upper = true;
    const float y = std::clamp(upper ? above : below, screenMargin, screenHeight - screenMargin - height);
    box->rect.SetRect((area.width - width) / 2, y, box->rect.sizeDelta.x, box->rect.sizeDelta.y);
    placed = true;
    if (animator) placedVersion = animator->Version();
}

bool TutorialHintPlacement::IsPlaced() const { return placed && (!animator || placedVersion == animator->Version()); }

}  // namespace App
