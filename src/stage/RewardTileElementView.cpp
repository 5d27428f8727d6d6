/*
 * Draws one reward tile from two separate facts, its reward type and its collected look. Each
 * UpdateView overload remembers what it last applied and skips a repeat. The remembered type also
 * fills the tip raised through the hint, while clicks pass through tagged with the caller's index.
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
#include "engine/PointerHint.h"
#include "core/GlobalEventStream.h"
#include "stage/RewardTip.h"
#include "shell/common/IconDatabase.h"

namespace App {

int32_t RewardTileElementView::BadgeNumber(RewardType _type) {
    const auto number = static_cast<int32_t>(_type);
    // Relies on the enum order: the value three past ATTACK_MULTI gives 3, while ATTACK_MULTI
    // itself gives 0.
    if (number > static_cast<int32_t>(RewardType::ATTACK_MULTI) && number <= static_cast<int32_t>(RewardType::ATTACK_9))
        return number - static_cast<int32_t>(RewardType::ATTACK_MULTI);
    return 0;
}

void RewardTileElementView::OnEnable() {
    if (!hint) return;
    hint->OnHintAsObservable()
        .Subscribe([this](bool shown) {
            // An empty tile has nothing to say; letting go always reaches the tip.
            if (shown && shownType == RewardType::NONE) return;
            // The type is read when the event fires, so a tile updated while held reports its new
            // type on release.
            Mirel_Utils::GlobalEventStream::DispatchEvent(RewardTip::EVENT_NAME, RewardTip{shownType, &gameObject(), shown});
        })
        .AddTo(this);
}

void RewardTileElementView::UpdateView(RewardType _type) {
    // Boards are shown again on every change of the stage; a tile already showing this reward leaves
    // its parts as they are (nothing else sets them).
    if (typeShown && shownType == _type) return;
    // shownType starts as NONE, so without this flag a first update to NONE would return early and
    // never hide the tile.
    typeShown = true;
    shownType = _type;
    const int32_t number = BadgeNumber(_type);
    if (badge) badge->SetActive(number > 0);
    if (badgeText && number > 0) badgeText->SetText(std::to_string(number));
    if (_type == RewardType::NONE) {
        if (canvasGroup) canvasGroup->alpha = 0;
        return;
    }
    if (canvasGroup) canvasGroup->alpha = 1;
    if (icon) {
        const auto sprite = IconDatabase::Instance()->GetRewardIconSprite(_type);
        icon->sprite = sprite ? sprite->key : std::string();
        // A missing sprite clears the key, and a size that is not positive in both directions
        // leaves the icon's previous size.
        if (sprite && sprite->size.x > 0 && sprite->size.y > 0)
            icon->gameObject().rect.sizeDelta = sprite->size;
        icon->gameObject().SetActive(true);
    }
    if (textMesh) textMesh->gameObject().SetActive(false);
}

void RewardTileElementView::UpdateView(bool _isCollected) {
    // The optional starts empty and equals neither value, so the first call is applied even for
    // false.
    if (shownCollected == _isCollected) return;
    shownCollected = _isCollected;
    // Must run before collectView is switched on below, otherwise the activeSelf test would fail
    // and the motion would not play.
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
