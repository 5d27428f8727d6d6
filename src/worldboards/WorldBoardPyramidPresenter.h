#pragma once
// Shows the pyramid: the groups of the tiers not yet open are dimmed.

#include <vector>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardPyramidModel.h"

namespace Engine {
class CanvasGroup;
}

namespace App {

class WorldBoardPyramidPresenter : public WorldBoardPresenter<WorldBoardPyramidModel> {
public:
    static constexpr float OPEN_ALPHA = 1.0f;
    static constexpr float CLOSED_ALPHA = 0.6f;

    std::vector<Engine::CanvasGroup*> opacityList;  // entry k: tile k's group

protected:
    void ShowKind() override;
};

}  // namespace App
