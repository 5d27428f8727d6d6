/*
 * Flips a menu's open flag at each click and passes it to the animator, which is looked up on the
 * same object if unset.
 */
#include "shell/MenuListPresenter.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

void MenuListPresenter::OnClickTrigger() {
    isOpened = !isOpened;
    // The flag flips even without an animator.
    if (animator) animator->SetBool(IS_OPENED_KEY, isOpened);
}

void MenuListPresenter::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    if (!trigger) return;
    trigger->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClickTrigger(); }).AddTo(this);
}

}  // namespace App
