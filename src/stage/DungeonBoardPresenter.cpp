/*
 * Redraws the dungeon grid on state notifications and turns a tile click into a placement. A click
 * must pass the fit check and then the hit point check before anything is spent. After that the
 * dice are consumed, the tile is used up, completed rewards are collected, the cost is taken and
 * the rewards are paid.
 */
#include "stage/DungeonBoardPresenter.h"

#include <algorithm>

#include "core/InGameState.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "core/RewardUtils.h"

namespace App {

void DungeonBoardPresenter::OnEnable() {
    auto& state = BoardViewUtils::RequireStage("DungeonBoardPresenter");
    state.AsObservable()
        .Subscribe([this](InGameState* stage) {
            if (stage->DungeonBoard) BoardViewUtils::ShowGrid(boardTileList, rewardTileList, *stage->DungeonBoard);
        })
        .AddTo(this);
    BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
}

void DungeonBoardPresenter::OnClickTile(int32_t _index) {
    auto& state = BoardViewUtils::RequireStage("DungeonBoardPresenter");
    if (!state.DungeonBoard || !state.DiceTable || !state.InGameUser) return;
    if (!Utils::RewardUtils::IsDungeonBoardConsumable(_index)) {
        // With no dice selected the click was not an attempt to place any, so the tile stays
        // still.
        if (state.DiceTable->IsSelected()) BoardViewUtils::ShakeTile(boardTileList, _index);
        return;
    }
    // At exactly 20 hit points the hero is refused; at 21 the cost of 20 leaves 1.
    if (!Utils::RewardUtils::IsValidHp(HP_LIMIT)) {
        BoardViewUtils::ShakeTile(boardTileList, _index);
        BoardViewUtils::Refuse(HP_LIMIT_TOAST);
        return;
    }
    state.DiceTable->ConsumeElement();
    // Has to precede GetCollectedReward, which counts this tile as filled only once it is used up.
    const bool consumed = state.DungeonBoard->ConsumeBoard(_index);
    const auto completed = state.DungeonBoard->GetCollectedReward(_index);
    // The cost comes before the rewards, so a heart reward completed by this tile heals after it.
    if (consumed) state.InGameUser->SetHp(state.InGameUser->Hp() - HP_COST);
    Utils::RewardUtils::PayReward(completed);
}

}  // namespace App
