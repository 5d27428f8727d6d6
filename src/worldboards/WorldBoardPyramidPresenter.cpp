/*
 * Dims the groups from the model's limit onward: with a limit of 3, groups 0 to 2 get OPEN_ALPHA
 * and group 3 gets CLOSED_ALPHA.
 */
#include "worldboards/WorldBoardPyramidPresenter.h"

#include "engine/CanvasGroup.h"

namespace App {

void WorldBoardPyramidPresenter::ShowKind() {
    const int32_t open = model->limitIndex();
    for (size_t k = 0; k < opacityList.size(); ++k)
        if (opacityList[k]) opacityList[k]->alpha = static_cast<int32_t>(k) < open ? OPEN_ALPHA : CLOSED_ALPHA;
}

}  // namespace App
