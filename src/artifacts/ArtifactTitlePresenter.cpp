#include "artifacts/ArtifactTitlePresenter.h"

#include "config/StringTableModel.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/Label.h"

namespace App {

void ArtifactTitlePresenter::OnEnable() {
    // The name follows the equipped artifact while shown, so equipping in the inventory renames it at once.
    if (auto* user = GlobalModel::UserState())
        user->AsObservable()
            .Subscribe([this](UserState* u) {
                if (text) text->SetText(StringTableModel::GetString(u->EquipedArtifact()));
            })
            .AddTo(this);
    if (button)
        button->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) { Mirel_Utils::GlobalEventStream::DispatchEvent(EVENT_NAME, toastTextKey); })
            .AddTo(this);
}

}  // namespace App
