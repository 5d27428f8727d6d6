#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/FaultGuard.h"
#include "engine/GameObject.h"

namespace Engine {

bool Button::IsClickable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    for (const GameObject* p = &gameObject(); p; p = p->parent()) {
        auto* group = p->GetComponent<CanvasGroup>();
        if (group && (!group->interactable || !group->blocksRaycasts)) return false;
    }
    return true;
}

bool Button::Click() {
    if (!IsClickable()) return false;
    // A tap must never end the game: what its handlers throw is logged as the frame loop does.
    FaultGuard::Run("Button", "click on " + gameObject().Path(), [this] { clicked.OnNext(Rx::Unit{}); });
    return true;
}

}  // namespace Engine
