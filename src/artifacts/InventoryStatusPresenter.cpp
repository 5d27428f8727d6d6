#include "artifacts/InventoryStatusPresenter.h"

#include "artifacts/ArtifactDatabaseModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

void InventoryStatusPresenter::OnEnable() {
    // The owned list lives in the player state, so a draw is counted as soon as it lands too.
    if (auto* app = GlobalModel::AppState()) app->AsObservable().Subscribe([this](AppState*) { Refresh(); }).AddTo(this);
    if (auto* user = GlobalModel::UserState()) user->AsObservable().Subscribe([this](UserState*) { Refresh(); }).AddTo(this);
}

void InventoryStatusPresenter::Refresh() {
    const auto* user = GlobalModel::UserState();
    if (!text || !user) return;
    text->SetText(Engine::TextFormat::Format(StringTableModel::GetString("INVENTORY_TEXT_STATUS"),
                                             user->OwnedArtifactList().size(),
                                             ArtifactDatabaseModel::GetAllArtifactInfo().size()));
}

}  // namespace App
