/*
 * Computes where an artifact board's tiles and rewards sit, as whole-number points around the
 * origin with y pointing up. Compute walks the lines of diceTiles once, placing each tile and
 * deriving the reward places from the tiles at the board's edges. PlaceOf and TileOf then look up
 * the finished lists and give nullopt for what is not on the board.
 */
#include "artifacts/ArtifactBoardLayout.h"

namespace App {

bool ArtifactBoardLayout::IsKnownAxis(const std::string& _axis) {
    return _axis == ArtifactInfo::HORIZONTAL || _axis == ArtifactInfo::VERTICAL;
}

ArtifactBoardLayout ArtifactBoardLayout::Compute(const ArtifactInfo& _info, const Settings& _settings) {
    ArtifactBoardLayout layout;
    if (!IsKnownAxis(_info.axis)) return layout;
    const bool vertical = _info.axis == ArtifactInfo::VERTICAL;
    const int32_t n = static_cast<int32_t>(_info.diceTiles.size());
    const int32_t pw = _settings.spacing + _settings.tileWidth;
    const int32_t ph = _settings.spacing + _settings.tileHeight;
    const int32_t o = _settings.rewardOffset;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t c = static_cast<int32_t>(_info.diceTiles[static_cast<size_t>(k)].size());
        auto& line = layout.tilePositions.emplace_back();
        for (int32_t t = 0; t < c; ++t) {
            // Each halving is of the whole product and truncates toward zero, as integer division does.
            ArtifactBoardPoint p;
            if (vertical) {
                // Lines are rows from the top down, each centred by its own length c. With pw =
                // 62, three tiles sit at -62, 0 and 62; with an odd pw of 61, two sit at -30 and
                // 31.
                p = {(1 - c) * pw / 2 + t * pw, (n - 1) * ph / 2 - k * ph};
                if (k == 0) layout.topRewardPositionList.push_back({p.x, p.y + o});
                if (k == n - 1) layout.bottomRewardPositionList.push_back({p.x, p.y - o});
                if (t == 0) layout.leftRewardPositionList.push_back({p.x - o, p.y});
                if (t == c - 1) layout.rightRewardPositionList.push_back({p.x + o, p.y});
                // A corner reward's index follows this push order: top left, top right, bottom
                // left, bottom right. A single row of several tiles gives top left, bottom left,
                // top right, bottom right instead.
                if (k == 0 && t == 0) layout.cornerRewardPositionList.push_back({p.x - o, p.y + o});
                if (k == 0 && t == c - 1) layout.cornerRewardPositionList.push_back({p.x + o, p.y + o});
                if (k == n - 1 && t == 0) layout.cornerRewardPositionList.push_back({p.x - o, p.y - o});
                if (k == n - 1 && t == c - 1) layout.cornerRewardPositionList.push_back({p.x + o, p.y - o});
            } else {
                // Lines are columns from left to right with tiles running upward, so left and
                // right rewards are indexed from the bottom, not from the top as on a vertical
                // board.
                p = {(1 - n) * pw / 2 + k * pw, (1 - c) * ph / 2 + t * ph};
                if (k == 0) layout.leftRewardPositionList.push_back({p.x - o, p.y});
                if (k == n - 1) layout.rightRewardPositionList.push_back({p.x + o, p.y});
                if (t == 0) layout.bottomRewardPositionList.push_back({p.x, p.y - o});
                if (t == c - 1) layout.topRewardPositionList.push_back({p.x, p.y + o});
                // With several columns the corner order is bottom left, top left, bottom right,
                // top right, so the same index means another corner than on a vertical board.
                if (k == 0 && t == 0) layout.cornerRewardPositionList.push_back({p.x - o, p.y - o});
                if (k == 0 && t == c - 1) layout.cornerRewardPositionList.push_back({p.x - o, p.y + o});
                if (k == n - 1 && t == 0) layout.cornerRewardPositionList.push_back({p.x + o, p.y - o});
                if (k == n - 1 && t == c - 1) layout.cornerRewardPositionList.push_back({p.x + o, p.y + o});
            }
            line.push_back(p);
        }
    }
    return layout;
}

const std::vector<ArtifactBoardPoint>* ArtifactBoardLayout::Places(const std::string& _position) const {
    if (_position == ArtifactReward::TOP) return &topRewardPositionList;
    if (_position == ArtifactReward::BOTTOM) return &bottomRewardPositionList;
    if (_position == ArtifactReward::LEFT) return &leftRewardPositionList;
    if (_position == ArtifactReward::RIGHT) return &rightRewardPositionList;
    if (_position == ArtifactReward::CORNER) return &cornerRewardPositionList;
    return nullptr;
}

// The index counts within the list of the reward's side, in the order Compute filled it. An
// unknown side is handled like an index out of range.
std::optional<ArtifactBoardPoint> ArtifactBoardLayout::PlaceOf(const ArtifactReward& _reward) const {
    const auto* places = Places(_reward.position);
    if (!places || _reward.index < 0 || static_cast<size_t>(_reward.index) >= places->size()) return std::nullopt;
    return (*places)[static_cast<size_t>(_reward.index)];
}

// x picks the line and y the tile in it on either axis, so on a vertical board x is the row. Lines
// may differ in length, hence y is checked against its own line.
std::optional<ArtifactBoardPoint> ArtifactBoardLayout::TileOf(const ArtifactPosition& _pos) const {
    if (_pos.x < 0 || static_cast<size_t>(_pos.x) >= tilePositions.size()) return std::nullopt;
    const auto& line = tilePositions[static_cast<size_t>(_pos.x)];
    if (_pos.y < 0 || static_cast<size_t>(_pos.y) >= line.size()) return std::nullopt;
    return line[static_cast<size_t>(_pos.y)];
}

}  // namespace App
