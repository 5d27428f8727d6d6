/*
 * Gives an igloo without a value the focused die's face before the base Place uses up the
 * selection.
 */
#include "worldboards/WorldBoardIglooPresenter.h"

namespace App {

void WorldBoardIglooPresenter::Place(int32_t _index) {
    auto& table = Table();
    if (model->IsEmptyValue()) {
        if (const auto focused = table.GetFocusedDiceInfo())
            model->UpdateDiceValue(focused->number, table.IsMultipleSelected());
    }
    WorldBoardPresenter::Place(_index);
}

}  // namespace App
