#include "engine/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (on == value) return;
    on = value;
    changed.OnNext(on);
}

bool Toggle::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    SetIsOn(!on);
    return true;
}

}  // namespace Engine
