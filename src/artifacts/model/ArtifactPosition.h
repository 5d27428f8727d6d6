#pragma once
// A place on an artifact board: x is the line, y the tile within the line.

#include <cstdint>

namespace App {

struct ArtifactPosition {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const ArtifactPosition&, const ArtifactPosition&) = default;
};

}  // namespace App
