#include "stage/QuestBoardPresenter.h"

#include <algorithm>

#include "core/InGameState.h"
#include "stage/BoardViewUtils.h"
#include "stage/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/QuestBoardModel.h"
#include "stage/RewardUtils.h"

namespace App {

void QuestBoardPresenter::OnEnable() {
    auto& state = BoardViewUtils::RequireStage("QuestBoardPresenter");
    state.AsObservable()
        .Subscribe([this](InGameState* stage) {
            const QuestBoardModel* board = stage->QuestBoard;
            if (!board) return;
            const size_t count = std::min(boardTileList.size(), board->tileMatrix.size());
            for (size_t i = 0; i < count; ++i) {
                if (!boardTileList[i]) continue;
                boardTileList[i]->UpdateView(board->tileMatrix[i],
                                             board->GetDiceDoubleInfo(static_cast<int32_t>(i)));
            }
            BoardViewUtils::ShowRewards(rewardTileList, board->rewardList);
        })
        .AddTo(this);
    BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
}

void QuestBoardPresenter::OnClickTile(int32_t _index) {
    auto& state = BoardViewUtils::RequireStage("QuestBoardPresenter");
    if (!state.QuestBoard || !state.DiceTable) return;
    if (!Utils::RewardUtils::IsQuestBoardConsumable(_index)) return;
    state.DiceTable->ConsumeElement();
    state.QuestBoard->ConsumeBoard(_index);
    Utils::RewardUtils::PayReward(state.QuestBoard->GetCollectedReward(_index));
}

}  // namespace App
