/*
 * Listens on the global event bus and switches the wired panel parts together by the value of each
 * event.
 */
#include "persistence/LoginPanelPresenter.h"

#include <any>

#include "core/GlobalEventStream.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace App {

void LoginPanelPresenter::OnEnable() {
    Mirel_Utils::GlobalEventStream::OnAsObservable()
        .Where([](const Mirel_Utils::EventData& e) { return e.eventName == EVENT_NAME; })
        .Subscribe([this](const Mirel_Utils::EventData& e) {
            // The pointer form of any_cast gives null instead of throwing when the event carries
            // no bool, so such an event hides the panel.
            const auto* shown = std::any_cast<bool>(&e.value);
            Show(shown && *shown);
        })
        .AddTo(this);
}

void LoginPanelPresenter::Show(bool shown) {
    if (cover) cover->SetActive(shown);
    if (anchor) anchor->SetActive(shown);
    if (animator) animator->SetBool("isOpened", shown);
}

}  // namespace App
