/*
 * Checks a position against the line count, then that line's own length, rejecting negatives
 * before the cast.
 */
#include "artifacts/model/ArtifactInfo.h"

namespace App {

bool ArtifactInfo::IsInside(const ArtifactPosition& _pos) const {
    if (_pos.x < 0 || static_cast<size_t>(_pos.x) >= diceTiles.size()) return false;
    return _pos.y >= 0 && static_cast<size_t>(_pos.y) < diceTiles[static_cast<size_t>(_pos.x)].size();
}

}  // namespace App
