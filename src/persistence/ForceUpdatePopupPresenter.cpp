/*
 * Follows the force-update flag of the application state and shows or hides the popup when it
 * changes. The button is wired separately, so it works even if there was no application state to
 * follow. A click reads the store address from the remote configuration at that moment and hands
 * it to the link opener.
 */
#include "persistence/ForceUpdatePopupPresenter.h"

#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/LinkOpener.h"

namespace App {

void ForceUpdatePopupPresenter::OnEnable() {
    if (auto* app = GlobalModel::AppState()) {
        app->AsObservable()
            .Select([](AppState* state) { return state->IsForceUpdatePopupOpened(); })
            .DistinctUntilChanged()
            .Subscribe([this](bool shown) { Show(shown); })
            .AddTo(this);
    }
    if (button) button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OpenStorePage(); }).AddTo(this);
}

void ForceUpdatePopupPresenter::Show(bool shown) {
    if (anchor) anchor->SetActive(shown);
    if (animator) animator->SetBool("isOpened", shown);
    // The texts are looked up again at each showing; hiding leaves them as they were.
    if (!shown) return;
    if (titleText) titleText->SetText(StringTableModel::GetString("META_POPUP_TEXT_FORCEUPDATE_TITLE"));
    if (contentText) contentText->SetText(StringTableModel::GetString("META_POPUP_TEXT_FORCEUPDATE_CONTENT"));
    if (buttonText) buttonText->SetText(StringTableModel::GetString("META_POPUP_TEXT_FORCEUPDATE_BUTTON"));
}

void ForceUpdatePopupPresenter::OpenStorePage() {
    const auto url = Mirel_Utils::RemoteConfigAccess::GetValue("FORCE_UPDATE_URL").StringValue();
    auto* links = scene().services().Get<Platform::LinkOpener>();
    // A missing link opener and a refused link end in the same warning, and the popup stays as it
    // is.
    if (!links || !links->Open(url)) Engine::Log::Warning("[ForceUpdatePopupPresenter] cannot open " + url);
}

}  // namespace App
