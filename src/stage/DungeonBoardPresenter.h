#pragma once
// Shows the stage's dungeon board on its tile views and places the selected dice on a tile that fits,
// at a cost of hit points; a hero too weak to pay is refused with a toast and a vibration.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace App {

class DiceTileElementView;
class RewardTileElementView;

class DungeonBoardPresenter : public Engine::Component {
public:
    static constexpr int32_t HP_COST = 20;
    // A tile can be filled only while the hero has more hit points than this.
    static constexpr int32_t HP_LIMIT = 20;
    static constexpr const char* HP_LIMIT_TOAST = "TIP_TOAST_TEXT_DUNGEON_BOARD_HP_LIMIT";

    std::vector<DiceTileElementView*> boardTileList;     // grid order
    std::vector<RewardTileElementView*> rewardTileList;  // reward order

    // --- Input ---
    void OnClickTile(int32_t _index);

protected:
    void OnEnable() override;
};

}  // namespace App
