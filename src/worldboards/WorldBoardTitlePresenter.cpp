/*
 * Fills the label with the artifact name when the component is enabled and turns each click into a
 * global toast event carrying toastTextKey.
 */
#include "worldboards/WorldBoardTitlePresenter.h"

#include "config/StringTableModel.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace App {

void WorldBoardTitlePresenter::OnEnable() {
    if (auto* user = GlobalModel::UserState(); user && text)
        text->SetText(StringTableModel::GetString(user->EquipedArtifact()));
    auto* clicked = button ? button : gameObject().GetComponent<Engine::Button>();
    if (!clicked) return;
    clicked->OnClickAsObservable()
        .Subscribe([this](const Rx::Unit&) { Mirel_Utils::GlobalEventStream::DispatchEvent(EVENT_NAME, toastTextKey); })
        .AddTo(this);
}

}  // namespace App
