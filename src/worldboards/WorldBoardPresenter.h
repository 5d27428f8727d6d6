#pragma once
// What every world skill board presenter does while its view is active: reset the board, show it at each
// of its notifications (tiles, rewards, then the kind's own views) and place the selected dice on a tile
// that takes them. A kind changes the reset's preparation, its own views or what a taken click does.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/InGameState.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "rx/Unit.h"
#include "stage/BoardViewUtils.h"
#include "stage/model/DiceTableModel.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"
#include "worldboards/WorldBoardStageLink.h"

namespace App {

template <class Model>
class WorldBoardPresenter : public Engine::Component {
public:
    Model* model = nullptr;
    std::vector<DiceTileElementView*> boardTileList;     // tile order
    std::vector<RewardTileElementView*> rewardTileList;  // reward order

    // --- Input ---
    // A click on tile _index: taken when the board says the selection may go there, else ignored.
    virtual void OnClickTile(int32_t _index) {
        if (model && model->IsConsumable(_index)) Place(_index);
    }

protected:
    void OnEnable() override {
        if (!model) {
            Engine::Log::Error("[WorldBoardPresenter] " + gameObject().name() + " has no board model");
            return;
        }
        model->stage = &stage;
        PrepareReset();
        model->ResetBoard();
        model->AsObservable().Subscribe([this](const Rx::Unit&) { Show(); }).AddTo(this);
        BoardViewUtils::FollowClicks(*this, boardTileList, [this](int32_t index) { OnClickTile(index); });
    }

    // Values the kind's reset needs from outside the board.
    virtual void PrepareReset() {}
    // The kind's own views, after tiles and rewards.
    virtual void ShowKind() {}
    // A taken click: the selected dice, then the tile, then what it completes.
    virtual void Place(int32_t _index) {
        Table().ConsumeElement();
        model->ConsumeBoard(_index);
        model->CollectReward(_index);
    }

    static DiceTableModel& Table() {
        auto* table = BoardViewUtils::RequireStage("WorldBoardPresenter").DiceTable;
        if (!table) throw std::logic_error("[WorldBoardPresenter] InGameState has no DiceTable");
        return *table;
    }

    WorldBoardStageLink stage;

private:
    void Show() {
        const size_t tiles = std::min(boardTileList.size(), model->tileMatrix.size());
        for (size_t i = 0; i < tiles; ++i)
            if (boardTileList[i])
                boardTileList[i]->UpdateView(model->tileMatrix[i], model->GetDiceDoubleInfo(static_cast<int32_t>(i)));
        BoardViewUtils::ShowRewards(rewardTileList, model->rewardList);
        ShowKind();
    }
};

}  // namespace App
