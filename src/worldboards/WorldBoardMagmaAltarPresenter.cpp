/*
 * Adds a villain buff label to the common board and replaces the common order of placing, so that
 * the dice are used up last.
 */
#include "worldboards/WorldBoardMagmaAltarPresenter.h"

#include <string>

#include "core/InGameState.h"
#include "engine/Label.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void WorldBoardMagmaAltarPresenter::OnEnable() {
    // The base sets up and resets the board; it returns early without a model, yet the label is
    // still subscribed.
    WorldBoardPresenter::OnEnable();
    BoardViewUtils::RequireStage("WorldBoardMagmaAltarPresenter")
        .AsObservable()
        .Subscribe([this](InGameState* state) {
            if (text && state->InGameUser) text->SetText("+ " + std::to_string(state->InGameUser->VillainBuff()));
        })
        .AddTo(this);
}

void WorldBoardMagmaAltarPresenter::Place(int32_t _index) {
    // The offered face is read before the dice are used up.
    model->ConsumeBoard(_index);
    model->CollectReward(_index);
    Table().ConsumeElement();
}

}  // namespace App
