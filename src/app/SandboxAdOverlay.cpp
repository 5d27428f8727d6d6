/*
 * Shows the sandbox advert while its service reports one, and enables the claim button after
 * WATCH_SECONDS of unscaled time. Update keeps the count and the countdown text. The buttons only
 * call Watch or Skip on the service, and the overlay closes when the service stops showing.
 */
#include "app/SandboxAdOverlay.h"

#include <cmath>

#include "config/StringTableModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "platform/AdService.h"
#include "platform/SandboxAdService.h"

namespace App {

void SandboxAdOverlay::OnEnable() {
    service = std::dynamic_pointer_cast<Platform::SandboxAdService>(scene().services().GetShared<Platform::AdService>());
    if (claimButton)
        AddDisposable(claimButton->OnClickAsObservable().Subscribe([this](const Rx::Unit&) {
            // Checked here too, so an early click does nothing whatever state the button is in.
            if (service && watchedSeconds >= WATCH_SECONDS) service->Watch();
        }));
    for (Engine::Button* skip : {skipButton, dismissButton})
        if (skip)
            AddDisposable(skip->OnClickAsObservable().Subscribe([this](const Rx::Unit&) {
                if (service) service->Skip();
            }));
}

bool SandboxAdOverlay::UpdateNeedsEveryFrame() const { return shown || (service && service->IsShowing()); }

void SandboxAdOverlay::Update() {
    const bool showing = service && service->IsShowing();
    if (showing != shown) {
        shown = showing;
        // Each showing starts from zero; -1 matches no countdown value, so its first frame writes
        // the button and text.
        watchedSeconds = 0;
        shownCountdown = -1;
        if (animator) animator->SetBool("isOpened", showing);
    }
    if (!showing) return;
    // The advert runs in real time: a paused or sped-up game does not shorten it.
    watchedSeconds += scene().time().unscaledDeltaTime;
    // Rounded up, so 2.1 seconds left reads 3, and 0 appears only once the full time has passed.
    const int left = std::max(0, static_cast<int>(std::ceil(WATCH_SECONDS - watchedSeconds)));
    if (left == shownCountdown) return;
    shownCountdown = left;
    if (claimButton) claimButton->interactable = left == 0;
    if (claimText)
        claimText->SetText(left > 0 ? Engine::TextFormat::Format(StringTableModel::GetString("SANDBOX_AD_BUTTON_WAIT"), left)
                                    : StringTableModel::GetString("SANDBOX_AD_BUTTON_CLAIM"));
}

}  // namespace App
