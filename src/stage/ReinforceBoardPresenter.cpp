/*
 * Redraws the reinforce track, its rewards and the attack label from the stage models on each
 * stage notification, and turns a tile click into one spend of credit and die. OnClickTile rejects
 * a bad click before its first write, then changes the models in a fixed order. It leaves the
 * redraw to the subscription made in OnEnable and touches a tile view only to shake it.
 */
#include "stage/ReinforceBoardPresenter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/InGameState.h"
#include "engine/Label.h"
#include "services/SoundManager.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "core/RewardUtils.h"

namespace App {

void ReinforceBoardPresenter::OnEnable() {
    auto& state = BoardViewUtils::RequireStage("ReinforceBoardPresenter");
    state.AsObservable()
        .Subscribe([this](InGameState* stage) {
            if (const ReinforceBoardModel* board = stage->ReinforceBoard) {
                // The shorter list decides: with 8 views and 6 slots the last 2 views keep their
                // look.
                const size_t count = std::min(boardTileList.size(), board->reinforceSequnce.size());
                for (size_t i = 0; i < count; ++i)
                    if (boardTileList[i]) boardTileList[i]->UpdateView(board->reinforceSequnce[i], false);
                BoardViewUtils::ShowRewards(rewardTileList, board->rewardList);
            }
            if (textMesh && stage->InGameUser)
                // GCC 12 warns falsely that the string concatenation below overlaps itself (-Wrestrict, GCC bug 105329).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
                textMesh->SetText("+" + std::to_string(stage->InGameUser->Attack()));
#pragma GCC diagnostic pop
        })
        .AddTo(this);
    BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
}

void ReinforceBoardPresenter::OnClickTile(int32_t _index) {
    auto& state = BoardViewUtils::RequireStage("ReinforceBoardPresenter");
    if (!state.ReinforceBoard || !state.DiceTable || !state.InGameUser) return;
    ReinforceBoardModel& board = *state.ReinforceBoard;
    InGameUserModel& hero = *state.InGameUser;
    const int32_t credit = hero.Credit();
    const bool hasDice = state.DiceTable->IsSelected();
    const bool isNext = board.IsCollectableBoard(_index);

    if ((credit <= 0 || !hasDice) && isNext) {
        BoardViewUtils::ShakeTile(boardTileList, _index);
        BoardViewUtils::Refuse(NOT_ENOUGH_TOAST);
        return;
    }
    if (credit > 0 && hasDice && !isNext) {
        BoardViewUtils::ShakeTile(boardTileList, _index);
        BoardViewUtils::Refuse(NOT_COLLECTABLE_TOAST);
        return;
    }
    // Two faults at once, such as a wrong slot with no credit, get past both toasts and end here,
    // with a shake only if a die is selected.
    if (credit <= 0 || !Utils::RewardUtils::IsReinforceBoardConsumable(_index)) {
        if (hasDice) BoardViewUtils::ShakeTile(boardTileList, _index);
        return;
    }

    // Read the face before ConsumeElement uses up the selected die.
    const int32_t face = state.DiceTable->GetSelectedDiceInfo().front().number;
    board.CollectBoardByDice(_index, face);
    hero.SetCredit(credit - 1);
    state.DiceTable->ConsumeElement();
    // Summed in 64 bits and capped: 2147483645 plus a face of 6 becomes 2147483647 instead of
    // overflowing.
    const int64_t attack = int64_t{hero.Attack()} + face;
    hero.SetAttack(static_cast<int32_t>(std::min<int64_t>(attack, std::numeric_limits<int32_t>::max())));
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_GET_REWARD_ATTACK");
    // Paid last, so a reward that changes credit or attack is not overwritten by the values
    // computed above.
    Utils::RewardUtils::PayReward(board.GetCollectedReward(_index));
}

}  // namespace App
