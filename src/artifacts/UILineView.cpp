/*
 * Replaces the stored points and rebuilds the whole row of dots from them, destroying the old
 * children first.
 */
#include "artifacts/UILineView.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace App {

void UILineView::SetPoints(const std::vector<Engine::Vec2>& _points) {
    points = _points;
    for (const auto& child : gameObject().children()) child->Destroy();
    int made = 0;
    const auto addDot = [&](Engine::Vec2 p) {
        auto& dot = gameObject().CreateChild("Dot" + std::to_string(made++));
        // Points count y upward, so the sign is flipped for the rect.
        dot.rect.Anchor(0.5f, 0.5f, dotSize, dotSize, p.x, -p.y);
        auto& image = dot.AddComponent<Engine::Image>();
        image.shape = Engine::ImageShape::CIRCLE;
        image.color = color;
        image.raycastTarget = false;
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Engine::Vec2 from = points[i];
        const Engine::Vec2 to = points[i + 1];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // A segment 50 long at spacing 11 gives round(4.5) = 5 steps, so its dots stand 10 apart.
        const int steps = std::max(1, static_cast<int>(std::round(length / dotSpacing)));
        // The segment's end is left out, because the next segment starts there.
        for (int s = 0; s < steps; ++s) addDot(from + (to - from) * (static_cast<float>(s) / steps));
    }
    if (!points.empty()) addDot(points.back());
}

}  // namespace App
