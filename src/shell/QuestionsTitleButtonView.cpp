/*
 * Hands out the click stream of a button, looked up on first use so callers needn't wait for
 * OnEnable.
 */
#include "shell/QuestionsTitleButtonView.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

Rx::Observable<Rx::Unit> QuestionsTitleButtonView::OnClickAsObservable() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (!button) return {};
    return button->OnClickAsObservable();
}

}  // namespace App
