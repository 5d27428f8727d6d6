/*
 * Supplies the carousel with its cards. Enabling sets the margins, rebuilds the ordered list and
 * has the scroller reload, which calls back into the data source methods here for the count and
 * the cards. A routine then scrolls to the equipped artifact. The data list must stay in step with
 * the scroller's cards, since indices are shared between them.
 */
#include "artifacts/ArtifactScrollListPresenter.h"

#include <algorithm>

#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/ArtifactStaticCellView.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

// A catalogue of A, B, C with C and A owned gives A, C, B: the order of the owned list has no
// effect, and owned ids the catalogue lacks are ignored.
std::vector<ArtifactInfo> ArtifactScrollListPresenter::DisplayOrder(const std::vector<ArtifactInfo>& _catalogue,
                                                                    const std::vector<std::string>& _owned) {
    const auto isOwned = [&](const ArtifactInfo& a) { return std::find(_owned.begin(), _owned.end(), a.id) != _owned.end(); };
    std::vector<ArtifactInfo> ordered;
    for (const auto& a : _catalogue)
        if (isOwned(a)) ordered.push_back(a);
    for (const auto& a : _catalogue)
        if (!isOwned(a)) ordered.push_back(a);
    return ordered;
}

void ArtifactScrollListPresenter::OnEnable() {
    if (!scroller) return;
    if (!_init) {
        _init = true;
        scroller->Delegate = this;
    }
    // Margins and data must be in place before ReloadData, which asks for the cards and lays them
    // out with the padding at once.
    SetMargins();
    const auto* user = GlobalModel::UserState();
    data = DisplayOrder(ArtifactDatabaseModel::GetAllArtifactInfo(),
                        user ? user->OwnedArtifactList() : std::vector<std::string>{});
    scroller->ReloadData();
    StartRoutine(JumpToEquipped());
}

void ArtifactScrollListPresenter::SetMargins() {
    // Leaves room for the first and last card to reach the middle: a frame of 1080 with cards of
    // 320 gives 380. The cast drops any fraction.
    scroller->padding = static_cast<float>(static_cast<int32_t>((scroller->FrameWidth() - cellViewSize) / 2));
}

Engine::Routine ArtifactScrollListPresenter::JumpToEquipped() {
    co_await Engine::WaitFrames{2};
    // Looked up after the wait rather than before it, so the jump uses the state of that moment.
    // If no card matches the equipped id, the scroll position stays as it is.
    const auto* user = GlobalModel::UserState();
    if (!user || !scroller) co_return;
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i].id == user->EquipedArtifact()) {
            scroller->JumpToDataIndex(static_cast<int32_t>(i), 0.5f, 0.5f);
            co_return;
        }
}

int32_t ArtifactScrollListPresenter::GetNumberOfCells(ArtifactScroller&) { return static_cast<int32_t>(data.size()); }

float ArtifactScrollListPresenter::GetCellViewSize(ArtifactScroller&, int32_t) { return cellViewSize; }

ArtifactStaticCellView* ArtifactScrollListPresenter::GetCellView(ArtifactScroller& _scroller, int32_t _dataIndex,
                                                                 int32_t) {
    if (_dataIndex < 0 || static_cast<size_t>(_dataIndex) >= data.size() || !_scroller.container) return nullptr;
    auto* object = scene().templates().Instantiate(cellTemplate, *_scroller.container);
    if (!object) return nullptr;
    auto* cell = object->GetComponent<ArtifactStaticCellView>();
    // A template without the cell component is destroyed again, so no stray object stays in the
    // container.
    if (!cell) {
        object->Destroy();
        return nullptr;
    }
    cell->SetData(data[static_cast<size_t>(_dataIndex)], &_scroller);
    return cell;
}

// Replaces the velocity instead of adding to it: two calls with 100 leave 100. Positive values
// move towards later cards.
void ArtifactScrollListPresenter::AddVelocity(float _amount) {
    if (scroller) scroller->velocity = _amount;
}

}  // namespace App
