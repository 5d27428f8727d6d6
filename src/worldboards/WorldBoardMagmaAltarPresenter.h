#pragma once
// Shows the magma altar with the villain's buff of this stage and burns the selected dice on it: the tile
// first, then the face onto the villain, then the dice.

#include <cstdint>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardMagmaAltarModel.h"

namespace Engine {
class Label;
}

namespace App {

class WorldBoardMagmaAltarPresenter : public WorldBoardPresenter<WorldBoardMagmaAltarModel> {
public:
    Engine::Label* text = nullptr;  // "+ " and the villain buff

protected:
    void OnEnable() override;
    void Place(int32_t _index) override;
};

}  // namespace App
