/*
 * Passes the roll count and two animator flags to the button's parts and hands out its clicks; a
 * missing label or animator is skipped, while a missing button throws.
 */
#include "stage/RollButtonElementView.h"

#include <stdexcept>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace App {

void RollButtonElementView::UpdateView(int32_t _data) {
    if (remainingCount) remainingCount->SetText(std::to_string(_data));
    // 1 gives false and 0 gives true, the same limit at which RollButtonPresenter opens the
    // battle.
    if (animator) animator->SetBool("isBattleButton", _data <= 0);
}

void RollButtonElementView::ShowRollChangesNothing(bool _idle) {
    if (animator) animator->SetBool("isIdleRoll", _idle);
}

Rx::Observable<Rx::Unit> RollButtonElementView::AsEventObservable() const {
    if (!button) throw std::logic_error("[RollButtonElementView] no button wired on " + gameObject().name());
    return button->OnClickAsObservable();
}

}  // namespace App
