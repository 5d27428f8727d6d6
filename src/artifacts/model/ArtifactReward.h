#pragma once
// One reward tile of an artifact board: what it pays, where it stands (a side of the board and a place
// along it) and the dice tiles that must all be used up to collect it. The catalogue keeps the record as
// configured; each stage plays on its own copy, which also remembers the face most recently placed on
// one of its tiles (extraData).

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "artifacts/model/ArtifactPosition.h"
#include "stage/model/RewardType.h"

namespace App {

struct ArtifactReward {
    static constexpr const char* TOP = "TOP";
    static constexpr const char* BOTTOM = "BOTTOM";
    static constexpr const char* LEFT = "LEFT";
    static constexpr const char* RIGHT = "RIGHT";
    static constexpr const char* CORNER = "CORNER";

    RewardType type = RewardType::NONE;
    std::string position;
    int32_t index = 0;
    bool isCollected = false;
    std::any extraData;
    std::vector<ArtifactPosition> connections;

    // A stage's copy: everything but the extra data, which starts empty.
    ArtifactReward StageCopy() const;
    bool IsConnectedTo(const ArtifactPosition& _pos) const;
};

}  // namespace App
