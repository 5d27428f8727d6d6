/*
 * Puts a number into a label and sets an animator trigger; a null label or animator makes its call
 * do nothing.
 */
#include "shell/common/LevelElementView.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Label.h"

namespace App {

void LevelElementView::UpdateView(int32_t data) {
    if (levelText) levelText->SetText(std::to_string(data));
}

void LevelElementView::TriggerDamming() {
    if (animator) animator->SetTrigger("Damping");
}

}  // namespace App
