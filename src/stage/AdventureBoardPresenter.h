#pragma once
// Shows the stage's adventure path and its rewards, and passes the next step with one selected die
// high enough for it. A click on any other step is answered with a toast and a vibration.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace App {

class DiceTileElementView;
class RewardTileElementView;

class AdventureBoardPresenter : public Engine::Component {
public:
    static constexpr const char* NOT_COLLECTABLE_TOAST =
        "TIP_TOAST_TEXT_ADVENTURE_BOARD_NOT_COLLECTABLE_TILE";

    std::vector<DiceTileElementView*> boardTileList;     // path order
    std::vector<RewardTileElementView*> rewardTileList;  // reward order

    // --- Input ---
    void OnClickTile(int32_t _index);

protected:
    void OnEnable() override;
};

}  // namespace App
