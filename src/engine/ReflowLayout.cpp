/*
 * Flow packs blocks left to right into centred lines, shrinking a block wider than the line, and
 * returns a rectangle and scale for each in input order. The cursor and the first flag outlive the
 * call, so a later Flow continues below the earlier one.
 */
#include "engine/ReflowLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ReflowLayout::ReflowLayout(float widthValue, float top, float marginValue, float gapValue)
    : width(std::max(widthValue, 1.0f)), margin(marginValue), gap(gapValue), cursor(top) {
    // Leaves at least half the width between the two margins.
    margin = std::clamp(margin, 0.0f, width / 4);
}

std::vector<ReflowLayout::Placed> ReflowLayout::Flow(const std::vector<Vec2>& sizes) {
    std::vector<Placed> out(sizes.size());
    const float inner = Inner();
    size_t start = 0;
    while (start < sizes.size()) {
        // One line: as many blocks as fit across (always at least one, scaled down when too wide).
        float used = 0, height = 0;
        size_t end = start;
        for (; end < sizes.size(); ++end) {
            const float k = Fit(sizes[end].x, inner);
            const float w = sizes[end].x * k;
            const float next = used + (end > start ? gap : 0) + w;
            // The 0.01 absorbs float rounding; a line's first block is never refused, so each pass
            // advances.
            if (end > start && next > inner + 0.01f) break;
            out[end].scale = k;
            out[end].rect = {0, 0, w, sizes[end].y * k};
            used = next;
            height = std::max(height, sizes[end].y * k);
        }
        if (!first) cursor += gap;
        first = false;
        float x = margin + (inner - used) / 2;
        for (size_t i = start; i < end; ++i) {
            out[i].rect.x = x;
            out[i].rect.y = cursor;
            x += out[i].rect.width + gap;
        }
        cursor += height;
        start = end;
    }
    return out;
}

float ReflowLayout::Fit(float natural, float available) {
    if (natural <= available || natural <= 0) return 1;
    return std::max(available, 1.0f) / natural;
}

// One item plus the whole steps that still fit: available 320, item 100, step 110 gives 1 + 220 /
// 110 = 3, capped by most.
int ReflowLayout::Columns(float available, float item, float step, int most) {
    if (step <= 0 || available < item) return 1;
    const int count = 1 + static_cast<int>(std::floor((available - item) / step + 1e-4f));
    return std::clamp(count, 1, std::max(most, 1));
}

}  // namespace Engine
