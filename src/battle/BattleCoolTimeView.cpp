/*
 * Draws the remaining cool time as the width of a mask over the fill, and lowers it each frame
 * while playing.
 */
#include "battle/BattleCoolTimeView.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace App {

void BattleCoolTimeView::SetupView(float _capSize) {
    capSize = _capSize;
    if (gaugeBase) gaugeBase->sizeDelta.x = gaugeSize;
    if (gaugeFillFront) gaugeFillFront->sizeDelta.x = gaugeSizeWithOffset();
    if (gaugeFillFrontMask) {
        gaugeFillFrontMask->sizeDelta.x = gaugeSizeWithOffset();
        gaugeFillFrontMask->anchoredPosition = {fillOffset, 0};
    }
    lastTime = capSize;
}

void BattleCoolTimeView::UpdateView(float remainTime) {
    lastTime = remainTime;
    // With a full width of 196 and capSize 4, 1 second left gives 196 * 1 / 4 = 49.
    if (gaugeFillFrontMask)
        gaugeFillFrontMask->sizeDelta.x = capSize > 0 ? gaugeSizeWithOffset() * remainTime / capSize : 0.0f;
}

void BattleCoolTimeView::Update() {
    if (!isPlay) return;
    const float elapsed = static_cast<float>(scene().time().deltaTime) * playSpeed;
    // Stops at zero, so a late next attack cannot make the width negative.
    UpdateView(std::max(lastTime - elapsed, 0.0f));
}

}  // namespace App
