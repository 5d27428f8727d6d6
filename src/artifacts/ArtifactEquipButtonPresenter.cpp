#include "artifacts/ArtifactEquipButtonPresenter.h"

#include <algorithm>

#include "artifacts/ArtifactScrollListPresenter.h"
#include "artifacts/ArtifactScroller.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "services/SoundManager.h"

namespace App {

void ArtifactEquipButtonPresenter::OnEnable() {
    if (button) button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClick(); }).AddTo(this);
}

void ArtifactEquipButtonPresenter::OnClick() {
    auto* user = GlobalModel::UserState();
    if (!user || !scroller || !list) return;
    // The index is clamped to the cards there are, so a list pulled past either end equips its end card.
    const int32_t index = scroller->GetCellViewIndexAtPosition(scroller->ScrollPosition() + scroller->padding);
    if (index < 0 || static_cast<size_t>(index) >= list->data.size()) return;
    const std::string& id = list->data[static_cast<size_t>(index)].id;
    const auto& owned = user->OwnedArtifactList();
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) return;
    user->SetEquipedArtifact(id);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_ARTIFACT_EQUIP");
}

}  // namespace App
