/*
 * Stores the new value before telling subscribers and stays silent when nothing changed, so a
 * subscriber setting the same value again ends there.
 */
#include "engine/Toggle.h"

#include "engine/FaultGuard.h"
#include "engine/GameObject.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (on == value) return;
    on = value;
    changed.OnNext(on);
}

bool Toggle::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    FaultGuard::Run("Toggle", "click on " + gameObject().Path(), [this] { SetIsOn(!on); });
    return true;
}

}  // namespace Engine
