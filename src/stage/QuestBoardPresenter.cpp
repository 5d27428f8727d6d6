/*
 * Redraws the dice and reward tiles from the quest board whenever the stage state emits, and turns
 * a click on a dice tile into one move. A valid move changes the models and leaves the views to
 * the subscription.
 */
#include "stage/QuestBoardPresenter.h"

#include <algorithm>

#include "core/InGameState.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/model/QuestBoardModel.h"
#include "core/RewardUtils.h"

namespace App {

void QuestBoardPresenter::OnEnable() {
    auto& state = BoardViewUtils::RequireStage("QuestBoardPresenter");
    state.AsObservable()
        .Subscribe([this](InGameState* stage) {
            if (stage->QuestBoard) BoardViewUtils::ShowGrid(boardTileList, rewardTileList, *stage->QuestBoard);
        })
        .AddTo(this);
    BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
}

void QuestBoardPresenter::OnClickTile(int32_t _index) {
    auto& state = BoardViewUtils::RequireStage("QuestBoardPresenter");
    if (!state.QuestBoard || !state.DiceTable) return;
    // A tile that does not fit shakes if dice are selected; with nothing selected the click passes
    // without any answer.
    if (!Utils::RewardUtils::IsQuestBoardConsumable(_index)) {
        if (state.DiceTable->IsSelected()) BoardViewUtils::ShakeTile(boardTileList, _index);
        return;
    }
    state.DiceTable->ConsumeElement();
    // The tile must be used up before GetCollectedReward is asked, because a reward falls due once
    // all the dice tiles it is connected to are used up.
    state.QuestBoard->ConsumeBoard(_index);
    Utils::RewardUtils::PayReward(state.QuestBoard->GetCollectedReward(_index));
}

}  // namespace App
