/*
 * Shows a number in a label and scales a mask's width by it.
 */
#include "shell/common/HpElementView.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"

namespace App {

void HpElementView::UpdateView(int32_t data) {
    if (hpText) hpText->SetText(std::to_string(data));
    // With the defaults the full width is 116 - 2 * 2 = 112, so 50 gives 56.
    if (mask) mask->sizeDelta.x = sizeWithOffset() * static_cast<float>(data) / 100.0f;
}

void HpElementView::TriggerDamming() {
    if (animator) animator->SetTrigger("Damping");
}

}  // namespace App
