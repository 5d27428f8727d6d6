/*
 * Writes a number into a label and fires an animator trigger; either part may be null and is
 * skipped.
 */
#include "shell/common/CreditElementView.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Label.h"

namespace App {

void CreditElementView::UpdateView(int32_t data) {
    if (creditText) creditText->SetText(std::to_string(data));
}

void CreditElementView::TriggerDamming() {
    if (animator) animator->SetTrigger("Damping");
}

}  // namespace App
