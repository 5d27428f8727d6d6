/*
 * Keeps the views of the stage's artifact board in step with its model and turns a tile click into
 * a placed dice. Enabling first settles which views exist, repainted or drawn anew, then
 * subscribes to the tiles and to the stage. From then on Refresh copies the model into those views
 * at each stage notification, while a click writes only to the models and pays the rewards.
 */
#include "artifacts/ArtifactBoardPresenter.h"

#include <any>

#include "artifacts/model/ArtifactBoardModel.h"
#include "core/InGameState.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"
#include "core/RewardUtils.h"

namespace App {

void ArtifactBoardPresenter::OnEnable() {
    auto& stage = BoardViewUtils::RequireStage("ArtifactBoardPresenter");
    if (stage.ArtifactBoard && stage.ArtifactBoard->currentArtifactInfo) {
        const ArtifactBoardModel& model = *stage.ArtifactBoard;
        // The same artifact as at the last opening (as nearly always) keeps its views; another is drawn anew.
        if (board.IsDrawnFor(*model.currentArtifactInfo, model.rewardList)) {
            board.Repaint(model.tileMatrix, model.rewardList);
        } else {
            board.Clean();
            board.Draw(*model.currentArtifactInfo, model.tileMatrix, model.rewardList);
        }
        // Held by the presenter: the views wake after it, and the clicks end with its active period.
        for (size_t x = 0; x < board.diceTileViewList.size(); ++x)
            for (size_t y = 0; y < board.diceTileViewList[x].size(); ++y)
                if (auto* view = board.diceTileViewList[x][y])
                    view->OnClickAsObservable(ArtifactPosition{static_cast<int32_t>(x), static_cast<int32_t>(y)})
                        .Subscribe([this](const ArtifactPosition& p) { OnClickTile(p); })
                        .AddTo(this);
    } else {
        // Without a board or a chosen artifact, the views kept from an earlier opening must go, or
        // they would show again.
        board.Clean();
    }
    // Subscribed last, so Refresh finds the views already matched to the model.
    stage.AsObservable().Subscribe([this](InGameState* s) { Refresh(*s); }).AddTo(this);
}

// The views sleep with the page and are kept for the next opening.
void ArtifactBoardPresenter::OnDisable() {}

void ArtifactBoardPresenter::Refresh(InGameState& _stage) {
    const ArtifactBoardModel* model = _stage.ArtifactBoard;
    if (!model) return;
    for (size_t x = 0; x < board.diceTileViewList.size(); ++x)
        for (size_t y = 0; y < board.diceTileViewList[x].size(); ++y) {
            const ArtifactPosition p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            auto* view = board.diceTileViewList[x][y];
            if (auto tile = model->GetDiceTileInfo(p); view && tile) view->UpdateView(*tile, model->GetDiceDoubleInfo(p));
        }
    // The two lists run in parallel: if reward 1 of three was not drawn, rewardIndexList is {0, 2}
    // and view 1 shows reward 2.
    for (size_t i = 0; i < board.rewardTileViewList.size(); ++i) {
        const size_t which = board.rewardIndexList[i];
        if (which >= model->rewardList.size()) continue;
        const ArtifactReward& reward = model->rewardList[which];
        board.rewardTileViewList[i]->UpdateView(reward.type);
        board.rewardTileViewList[i]->UpdateView(reward.isCollected);
    }
}

void ArtifactBoardPresenter::OnClickTile(const ArtifactPosition& _pos) {
    auto& stage = BoardViewUtils::RequireStage("ArtifactBoardPresenter");
    ArtifactBoardModel* model = stage.ArtifactBoard;
    DiceTableModel* table = stage.DiceTable;
    // Both refusals come before the first write, so a click that does not fit changes nothing.
    if (!model || !table || !table->IsSelected()) return;
    if (!Utils::RewardUtils::IsArtifactBoardConsumable(_pos.x, _pos.y)) return;
    // The face is read while the dice is still on the table, as ConsumeElement uses it up below.
    const auto focused = table->GetFocusedDiceInfo();
    model->UpdateExtraData(_pos, focused ? std::any(focused->number) : std::any());
    model->ConsumeBoard(_pos);
    // Asked only after ConsumeBoard, so this tile already counts as used up.
    const std::vector<std::any> extras = model->GetExtraData(_pos);
    const std::vector<RewardType> rewards = model->GetCollectedReward(_pos);
    table->ConsumeElement();
    Utils::RewardUtils::PayReward(rewards, extras);
}

}  // namespace App
