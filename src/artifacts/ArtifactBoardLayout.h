#pragma once
// Where the tiles and the reward places of an artifact board stand, in whole view units around the
// board's centre (y grows upward). The stage's board, the inventory's miniatures and the catalogue's
// load-time check all use it, so a board that loads is a board that can be drawn.
//
// VERTICAL: each line is a row, line 0 on top, each row centred on its own. HORIZONTAL: each line is a
// column, line 0 on the left, tile 0 at the bottom, each column centred on its own. Every edge tile adds
// a reward place beyond that edge, one offset away; the corner list holds the four corners (on a
// vertical board top-left, top-right, bottom-left, bottom-right; on a horizontal one bottom-left,
// top-left, bottom-right, top-right).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/model/ArtifactInfo.h"

namespace App {

struct ArtifactBoardPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const ArtifactBoardPoint&, const ArtifactBoardPoint&) = default;
};

struct ArtifactBoardLayout {
    struct Settings {
        int32_t spacing = 8;
        int32_t tileWidth = 54;
        int32_t tileHeight = 54;
        int32_t rewardOffset = 57;
    };

    // tilePositions[x][y] of tile (x, y); empty for an axis that is neither word.
    std::vector<std::vector<ArtifactBoardPoint>> tilePositions;
    std::vector<ArtifactBoardPoint> topRewardPositionList;
    std::vector<ArtifactBoardPoint> bottomRewardPositionList;
    std::vector<ArtifactBoardPoint> leftRewardPositionList;
    std::vector<ArtifactBoardPoint> rightRewardPositionList;
    std::vector<ArtifactBoardPoint> cornerRewardPositionList;

    static bool IsKnownAxis(const std::string& _axis);
    static ArtifactBoardLayout Compute(const ArtifactInfo& _info, const Settings& _settings);

    // The place list of a side word; null for any other word.
    const std::vector<ArtifactBoardPoint>* Places(const std::string& _position) const;
    // The place of a reward; none for an unknown side or an index beyond the side's list.
    std::optional<ArtifactBoardPoint> PlaceOf(const ArtifactReward& _reward) const;
    std::optional<ArtifactBoardPoint> TileOf(const ArtifactPosition& _pos) const;
};

}  // namespace App
