#pragma once
// Shows the stage's quest board on its tile views and places the selected dice on a tile that fits:
// the dice and the tile are used up and every reward the tile completes is paid.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace App {

class DiceTileElementView;
class RewardTileElementView;

class QuestBoardPresenter : public Engine::Component {
public:
    std::vector<DiceTileElementView*> boardTileList;     // grid order
    std::vector<RewardTileElementView*> rewardTileList;  // reward order

    // --- Input ---
    // What a click on dice tile _index does; a tile that does not fit the selection is ignored.
    void OnClickTile(int32_t _index);

protected:
    void OnEnable() override;
};

}  // namespace App
