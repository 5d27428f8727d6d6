/*
 * Pushes one die's data into its label, animator and button, and offers the button's clicks as a
 * stream. Parts that are not wired are skipped on display, but asking for clicks needs the button.
 */
#include "stage/DiceElementView.h"

#include <stdexcept>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace App {

void DiceElementView::UpdateView(const DiceInfo& _data) {
    if (numberText) numberText->SetText(std::to_string(_data.number));
    if (animator) {
        animator->SetBool("isSelected", _data.isSelected);
        animator->SetBool("isConsumed", _data.isConsumed);
        animator->SetBool("isJocker", _data.isJocker);
    }
    // An empty slot offers no click: the selection rules only hold for dice in play.
    if (button) button->interactable = !_data.isConsumed;
}

void DiceElementView::SetAnimationDelay(int32_t _factor) {
    // The + 1 keeps the divisor off zero for the first die: factors 0, 1 and 3 give speeds 1, 0.5
    // and 0.25.
    if (animator) animator->SetFloat("SpeedFactor", 1.0f / static_cast<float>(_factor + 1));
}

Rx::Observable<Rx::Unit> DiceElementView::AsEventObservable() const {
    if (!button) throw std::logic_error("[DiceElementView] no button wired on " + gameObject().name());
    return button->OnClickAsObservable();
}

}  // namespace App
