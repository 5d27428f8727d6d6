#pragma once
// Shows the dwarf factory and places dice on it for one stage coin each; without a coin a fitting click
// is answered with a toast and a vibration.

#include <cstdint>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardDwarfFactoryModel.h"

namespace App {

class WorldBoardDwarfFactoryPresenter : public WorldBoardPresenter<WorldBoardDwarfFactoryModel> {
public:
    static constexpr const char* NOT_ENOUGH_CREDIT_KEY = "TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_ENOUGH_CREDIT";

    void OnClickTile(int32_t _index) override;
};

}  // namespace App
