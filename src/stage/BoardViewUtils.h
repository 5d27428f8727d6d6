#pragma once
// What the four stage board presenters share: showing reward tiles, following tile clicks and the
// refusal feedback (a toast and a vibration).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stage/model/RewardTileInfo.h"

namespace Engine {
class Component;
}

namespace App {

class DiceTileElementView;
class GridBoardModel;
class InGameState;
class RewardTileElementView;

class BoardViewUtils {
public:
    BoardViewUtils() = delete;

    // --- Stage ---
    // The stage's store; throws std::logic_error (naming _presenter) when the scene has none.
    static InGameState& RequireStage(const char* _presenter);

    // --- Display ---
    // Reward view j shows reward j, as far as both lists go.
    static void ShowRewards(const std::vector<RewardTileElementView*>& _views,
                            const std::vector<RewardTileInfo>& _rewards);
    // A quest or dungeon grid: tile view i shows tile i with its double flag, then the rewards.
    static void ShowGrid(const std::vector<DiceTileElementView*>& _tileViews,
                         const std::vector<RewardTileElementView*>& _rewardViews, const GridBoardModel& _board);

    // --- Input ---
    // Calls _onClick with the tile's index for every click on a tile view, while _owner is active.
    static void FollowClicks(Engine::Component& _owner, const std::vector<DiceTileElementView*>& _views,
                             const std::function<void(int32_t)>& _onClick);

    // --- Feedback ---
    // Raises "OnToastEvent" with the key and vibrates.
    static void Refuse(const std::string& _toastKey);
    // Shakes tile view _index briefly, so a refused placement never goes unseen.
    static void ShakeTile(const std::vector<DiceTileElementView*>& _views, int32_t _index);
};

}  // namespace App
