#pragma once
// Places a screen's blocks for a reference width narrower than the 720 pixels they were built for (a
// large interface scale): a column going down, whose blocks flow left to right in lines and start a new
// line where the next would cross the width, each line centred. A block wider than the column is scaled
// down whole to fit it. Plain geometry: the screens' arrangements move their views where it says.

#include <vector>

#include "engine/Geometry.h"

namespace Engine {

class ReflowLayout {
public:
    struct Placed {
        Rect rect;       // where the block is drawn: its top-left corner and its size times scale
        float scale = 1;  // 1, or less for a block wider than the column
    };

    // A column `width` wide whose first line starts at `top`, `margin` in from both sides, lines and
    // blocks `gap` apart.
    explicit ReflowLayout(float width, float top = 0, float margin = 10, float gap = 10);

    // Blocks of the given sizes (as built), in order: where each goes.
    std::vector<Placed> Flow(const std::vector<Vec2>& sizes);
    Placed Block(Vec2 size) { return Flow({size}).front(); }
    // Leaves room below the last line.
    void Skip(float height) { cursor += height; }

    float Width() const { return width; }
    // The room across inside the margins.
    float Inner() const { return width - 2 * margin; }
    // Below the last line (where the next starts, less the gap).
    float Bottom() const { return cursor; }

    // --- Helpers ---
    // The scale that brings `natural` within `available`: 1 when it already fits.
    static float Fit(float natural, float available);
    // How many items `item` wide, `step` apart, fit across `available` (at least 1, at most `most`).
    static int Columns(float available, float item, float step, int most);

private:
    float width;
    float margin;
    float gap;
    float cursor;
    bool first = true;
};

}  // namespace Engine
