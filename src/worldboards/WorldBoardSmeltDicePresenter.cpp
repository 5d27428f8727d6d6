/*
 * Hands the focused die's face to the model, or nullopt without one, before the base Place uses up
 * the dice.
 */
#include "worldboards/WorldBoardSmeltDicePresenter.h"

namespace App {

void WorldBoardSmeltDicePresenter::Place(int32_t _index) {
    const auto focused = Table().GetFocusedDiceInfo();
    model->UpdateExtraData(_index, focused ? std::optional<int32_t>(focused->number) : std::nullopt);
    WorldBoardPresenter::Place(_index);
}

}  // namespace App
