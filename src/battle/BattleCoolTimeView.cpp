/*
 * Runs the cool-time gauge down between hero attacks by narrowing a mask over the fill. SetupView
 * sizes the parts and fills the gauge, then each Update while isPlay holds takes the elapsed game
 * time off lastTime and redraws through UpdateView.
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
    if (gaugeFillFrontMask)
        gaugeFillFrontMask->sizeDelta.x = capSize > 0 ? gaugeSizeWithOffset() * remainTime / capSize : 0.0f;
}

void BattleCoolTimeView::Update() {
    const auto& clock = scene().time();
    if (!isPlay) {
        // Ending the run makes the next one set ranUntil afresh, so time spent paused is never
        // taken off.
        running = false;
        return;
    }
    // The first frame of a run counts its own time, as every later one does.
    if (!running) ranUntil = clock.time - clock.deltaTime;
    running = true;
    const float elapsed = static_cast<float>(clock.time - ranUntil) * playSpeed;
    ranUntil = clock.time;
    UpdateView(std::max(lastTime - elapsed, 0.0f));
}

}  // namespace App
