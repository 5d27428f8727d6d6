/*
 * Charges one credit for each placement. A click that does not fit is ignored before the credit is
 * looked at, so only a fitting one can be refused aloud.
 */
#include "worldboards/WorldBoardDwarfFactoryPresenter.h"

#include <stdexcept>

#include "core/InGameState.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void WorldBoardDwarfFactoryPresenter::OnClickTile(int32_t _index) {
    if (!model || !model->IsConsumable(_index)) return;
    auto* hero = BoardViewUtils::RequireStage("WorldBoardDwarfFactoryPresenter").InGameUser;
    if (!hero) throw std::logic_error("[WorldBoardDwarfFactoryPresenter] InGameState has no InGameUser");
    const int32_t credit = hero->Credit();
    if (credit <= 0) {
        BoardViewUtils::Refuse(NOT_ENOUGH_CREDIT_KEY);
        return;
    }
    // Read before Place, which uses up the selection; the model gets nullopt when no die is
    // focused.
    const auto focused = Table().GetFocusedDiceInfo();
    model->UpdateExtraData(_index, focused ? std::optional<int32_t>(focused->number) : std::nullopt);
    hero->SetCredit(credit - 1);
    Place(_index);
}

}  // namespace App
