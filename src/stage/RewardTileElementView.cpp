/*
 * Draws one reward tile through two separate updates: one takes the reward and sets visibility and
 * icon, the other takes the collected flag and swaps the two views. Neither resets what the other
 * has set, so a caller that needs both must call both.
 */
#include "stage/RewardTileElementView.h"

#include <stdexcept>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "shell/common/IconDatabase.h"

namespace App {

void RewardTileElementView::UpdateView(RewardType _type) {
    if (_type == RewardType::NONE) {
        // Only the alpha drops; the object stays active and the icon keeps its last sprite until
        // another reward replaces it.
        if (canvasGroup) canvasGroup->alpha = 0;
        return;
    }
    if (canvasGroup) canvasGroup->alpha = 1;
    if (icon) {
        const auto sprite = IconDatabase::Instance()->GetRewardIconSprite(_type);
        // Without a sprite the key is emptied and the icon keeps its former size.
        icon->sprite = sprite ? sprite->key : std::string();
        if (sprite && sprite->size.x > 0 && sprite->size.y > 0)
            icon->gameObject().rect.sizeDelta = sprite->size;
        icon->gameObject().SetActive(true);
    }
    if (textMesh) textMesh->gameObject().SetActive(false);
}

void RewardTileElementView::UpdateView(bool _isCollected) {
    // collectView still holds the previous state here, so the motion plays on the change to
    // collected and not on repeated updates. Moving this test below the SetActive calls would
    // silence it for good.
    if (_isCollected && collectView && !collectView->activeSelf() && animator)
        animator->SetTrigger(DAMPING_TRIGGER);
    if (normalView) normalView->SetActive(!_isCollected);
    if (collectView) collectView->SetActive(_isCollected);
}

Rx::Observable<int32_t> RewardTileElementView::OnClickAsObservable(int32_t _index) const {
    if (!button) throw std::logic_error("[RewardTileElementView] no button wired on " + gameObject().name());
    return button->OnClickAsObservable().Select([_index](const Rx::Unit&) { return _index; });
}

}  // namespace App
