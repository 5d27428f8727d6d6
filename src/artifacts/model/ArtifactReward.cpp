/*
 * Makes a stage's copy of a reward, isCollected carried over as it stands, and searches its
 * connections linearly.
 */
#include "artifacts/model/ArtifactReward.h"

#include <algorithm>

namespace App {

ArtifactReward ArtifactReward::StageCopy() const {
    ArtifactReward copy = *this;
    copy.extraData.reset();
    return copy;
}

bool ArtifactReward::IsConnectedTo(const ArtifactPosition& _pos) const {
    return std::find(connections.begin(), connections.end(), _pos) != connections.end();
}

}  // namespace App
