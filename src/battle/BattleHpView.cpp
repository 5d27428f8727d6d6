/*
 * Draws a fighter's hit points as a number that changes at once and a fill that slides to its new
 * width. SetupView fixes the scale and opens the mask fully, then hands the current value to
 * UpdateView, which later hits also use.
 */
#include "battle/BattleHpView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/TextFormat.h"
#include "tween/Tweener.h"

namespace App {

void BattleHpView::SetupView(const std::string& name, float maxHp, float hp) {
    // With sizeFactor 2 a maximum of 100 gives a frame 200 wide, while 200 and above stop at 400.
    gaugeSize = std::min(sizeFactor * maxHp, MAX_GAUGE_SIZE);
    capSize = maxHp;
    if (gaugeBase) gaugeBase->sizeDelta.x = gaugeSize;
    if (gaugeFillFront) gaugeFillFront->sizeDelta.x = gaugeSizeWithOffset();
    if (gaugeFillFrontMask) {
        gaugeFillFrontMask->sizeDelta.x = gaugeSizeWithOffset();
        gaugeFillFrontMask->anchoredPosition = {fillOffset, 0};
    }
    if (textMeshName) textMeshName->SetText(name);
    UpdateView(hp);
}

std::string BattleHpView::HpText(double hp) {
    if (!(hp > 0)) return "0";
    // Shares of an attack leave float dust (37.750001): a hair above a whole number is that number.
    const double whole = std::ceil(hp - 1e-4);
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    if (whole >= static_cast<double>(most)) return Engine::TextFormat::ToText(most);
    // The floor of 1 catches values the dust allowance would round away: 0.00005 gives a ceiling
    // of zero but reads "1".
    return Engine::TextFormat::ToText(static_cast<int64_t>(std::max(whole, 1.0)));
}

void BattleHpView::UpdateView(float hp) {
    if (textMeshHp) textMeshHp->SetText(HpText(hp));
    if (!gaugeFillFrontMask) return;
    // The last blow takes hit points below zero; the fill stops empty rather than growing backwards.
    const float target = capSize > 0 ? std::clamp(hp / capSize * gaugeSizeWithOffset(), 0.0f,
                                                  std::max(gaugeSizeWithOffset(), 0.0f))
                                     : 0.0f;
    if (!isActiveAndEnabled()) {
        gaugeFillFrontMask->sizeDelta.x = target;
        return;
    }
    // Hits can follow faster than the 0.5 second slide, and two slides would fight over one width.
    // The new one starts from wherever the old one stopped.
    if (gaugeTween) StopRoutine(gaugeTween);
    Engine::RectTransform* mask = gaugeFillFrontMask;
    gaugeTween = StartRoutine(Tween::Tweener::Value(mask->sizeDelta.x, target, GAUGE_TWEEN_SECONDS,
                                                    Tween::Ease::OUT_QUAD,
                                                    [mask](float width) { mask->sizeDelta.x = width; }));
}

}  // namespace App
