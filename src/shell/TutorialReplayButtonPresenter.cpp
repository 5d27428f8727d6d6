/*
 * Each click plays a sound, empties and closes the popup, raises the tutorial flag and sends a
 * toast. Without an AppState only the sound is played.
 */
#include "shell/TutorialReplayButtonPresenter.h"

#include "core/AppState.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "services/SoundManager.h"

namespace App {

void TutorialReplayButtonPresenter::OnEnable() {
    if (!trigger) return;
    trigger->OnClickAsObservable()
        .Subscribe([](Rx::Unit) {
            if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
            auto* app = GlobalModel::AppState();
            if (!app) return;
            app->SetPopupData({});
            app->SetCurrentPopup(MiniPopupType::NONE);
            app->SetIsTutorialOpened(true);
            // TipToastPresenter filters on this event name and accepts the key as a std::string.
            Mirel_Utils::GlobalEventStream::DispatchEvent(EVENT_NAME, std::string(TOAST_KEY));
        })
        .AddTo(this);
}

}  // namespace App
