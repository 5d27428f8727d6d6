#pragma once
// Draws an artifact board out of view templates: a dice tile view per tile, a reward view per reward at
// its place, and a line from the reward's tiles to it. The stage's board presenter and the inventory's
// cards share it, so a miniature is the stage's board drawn smaller. The drawing is fitted into its
// content object's parent, never larger than drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "artifacts/ArtifactBoardLayout.h"
#include "artifacts/model/ArtifactInfo.h"
#include "stage/model/DiceTileInfo.h"

namespace Engine {
class GameObject;
}

namespace App {

class DiceTileElementView;
class RewardTileElementView;
class UILineView;

struct ArtifactBoardDrawer {
    // A joker tile shows the dice tile template's child of this name (hidden with the open look).
    static constexpr const char* JOKER_MARK = "Normal/Joker";

    // --- Settings ---
    Engine::GameObject* content = nullptr;  // holds the three containers; scaled to fit its parent
    Engine::GameObject* line = nullptr;
    Engine::GameObject* reward = nullptr;
    Engine::GameObject* layout = nullptr;
    int32_t spacing = 8;
    int32_t tileWidth = 54;
    int32_t tileHeight = 54;
    int32_t rewardOffset = 57;
    int32_t rewardSize = 50;
    std::string lineTemplate;
    std::string diceTileTemplate;
    std::string rewardTileTemplate;

    // --- Run time ---
    std::vector<ArtifactBoardPoint> topRewardPositionList;
    std::vector<ArtifactBoardPoint> bottomRewardPositionList;
    std::vector<ArtifactBoardPoint> leftRewardPositionList;
    std::vector<ArtifactBoardPoint> rightRewardPositionList;
    std::vector<ArtifactBoardPoint> cornerRewardPositionList;
    std::vector<std::vector<DiceTileElementView*>> diceTileViewList;
    std::vector<RewardTileElementView*> rewardTileViewList;
    std::vector<UILineView*> uiLineList;
    // rewardIndexList[i]: the reward (by its place in the reward list) that rewardTileViewList[i] shows.
    std::vector<size_t> rewardIndexList;


    ArtifactBoardLayout::Settings LayoutSettings() const;
    // Destroys every view drawn before and empties the lists.
    void Clean();
    // Whether the views drawn last are those of this board: the same axis and tiles, the same reward
    // places and connections, nothing destroyed since. Its state may differ; Repaint shows it.
    bool IsDrawnFor(const ArtifactInfo& _info, const std::vector<ArtifactReward>& _rewards) const;
    // Shows the tiles' and rewards' state on the views drawn for the same board (see IsDrawnFor), as Draw
    // shows it, and fits the drawing into its frame again.
    void Repaint(const std::vector<std::vector<DiceTileInfo>>& _tiles, const std::vector<ArtifactReward>& _rewards);
    // Draws the board with the given tiles (shaped like the artifact's diceTiles) and rewards (in the
    // artifact's order); nothing for an unknown axis. A reward without a place is left out, and so are
    // connections off the board.
    void Draw(const ArtifactInfo& _info, const std::vector<std::vector<DiceTileInfo>>& _tiles,
              const std::vector<ArtifactReward>& _rewards);

private:
    struct RewardShape {
        std::string position;
        int32_t index = 0;
        std::vector<ArtifactPosition> connections;
        friend bool operator==(const RewardShape&, const RewardShape&) = default;
    };
    static std::vector<RewardShape> ShapeOf(const std::vector<ArtifactReward>& _rewards);
    void FitIntoFrame();
    void PaintTile(DiceTileElementView& _view, const DiceTileInfo& _tile) const;

    // What the views drawn last were drawn for, and the drawing's half extent.
    bool drawn = false;
    std::string drawnAxis;
    std::vector<std::vector<int32_t>> drawnTiles;
    std::vector<RewardShape> drawnRewards;
    float halfWidth = 1;
    float halfHeight = 1;
};

}  // namespace App
