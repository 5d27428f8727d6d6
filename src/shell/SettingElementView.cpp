/*
 * Hands out the click stream of the settings button, finding the button on the same object when
 * first asked.
 */
#include "shell/SettingElementView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

Rx::Observable<Rx::Unit> SettingElementView::OnClickAsObservable() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (!button) return {};
    return button->OnClickAsObservable();
}

}  // namespace App
