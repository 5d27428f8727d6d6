/*
 * Redraws the path and its rewards whenever the stage state emits, and turns tile clicks into
 * steps. OnEnable sets up both subscriptions. OnClickTile asks the board first, then the dice
 * selection, and only then changes any state.
 */
#include "stage/AdventureBoardPresenter.h"

#include <algorithm>

#include "core/InGameState.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "core/RewardUtils.h"

namespace App {

void AdventureBoardPresenter::OnEnable() {
    auto& state = BoardViewUtils::RequireStage("AdventureBoardPresenter");
    state.AsObservable()
        .Subscribe([this](InGameState* stage) {
            const AdventureBoardModel* board = stage->AdventureBoard;
            if (!board) return;
            // Bounded by the shorter list: 10 steps on 8 tile views draw the first 8, and surplus
            // views are left untouched.
            const size_t count = std::min(boardTileList.size(), board->adventureSequnce.size());
            for (size_t i = 0; i < count; ++i)
                if (boardTileList[i]) boardTileList[i]->UpdateView(board->adventureSequnce[i], false);
            BoardViewUtils::ShowRewards(rewardTileList, board->rewardList);
        })
        .AddTo(this);
    BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
}

void AdventureBoardPresenter::OnClickTile(int32_t _index) {
    auto& state = BoardViewUtils::RequireStage("AdventureBoardPresenter");
    if (!state.AdventureBoard || !state.DiceTable) return;
    AdventureBoardModel& board = *state.AdventureBoard;
    // A step the board itself refuses gets the toast; a failed dice check below only shakes the
    // tile, and only if dice are selected.
    if (!board.IsConsumableBoard(_index)) {
        BoardViewUtils::ShakeTile(boardTileList, _index);
        BoardViewUtils::Refuse(NOT_COLLECTABLE_TOAST);
        return;
    }
    if (!Utils::RewardUtils::IsAdventureBoardConsumable(_index)) {
        if (state.DiceTable->IsSelected()) BoardViewUtils::ShakeTile(boardTileList, _index);
        return;
    }
    // A joker counts with the face it shows.
    const int32_t face = state.DiceTable->GetSelectedDiceInfo().front().number;
    // The die is spent and the reward paid only after the board accepts the step, so a refusal
    // here costs nothing.
    if (!board.ConsumeBoardByDice(_index, face)) return;
    state.DiceTable->ConsumeElement();
    Utils::RewardUtils::PayReward(board.GetCollectedReward(_index));
}

}  // namespace App
