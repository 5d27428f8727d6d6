#pragma once
// Shows the stage's reinforce track, its rewards and the hero's attack, and fills the next slot with
// the one selected die for a stage coin, adding its face to the attack. Wrong clicks are answered
// with a toast and a vibration.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class DiceTileElementView;
class RewardTileElementView;

class ReinforceBoardPresenter : public Engine::Component {
public:
    static constexpr const char* NOT_ENOUGH_TOAST =
        "TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_ENOUGH_CREDIT_OR_DICE";
    static constexpr const char* NOT_COLLECTABLE_TOAST =
        "TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_COLLECTABLE_TILE";

    std::vector<DiceTileElementView*> boardTileList;     // track order
    std::vector<RewardTileElementView*> rewardTileList;  // reward order
    Engine::Label* textMesh = nullptr;                   // the hero's attack

    // --- Input ---
    void OnClickTile(int32_t _index);

protected:
    void OnEnable() override;
};

}  // namespace App
