#pragma once
// A line through given points, drawn as a row of round dots (the trail from an artifact's dice tiles
// to their reward). Points are in the line's own frame: origin at its centre, y upward.

#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace App {

class UILineView : public Engine::Component {
public:
    float dotSize = 9;
    float dotSpacing = 11;
    Engine::Color color = Engine::Color::FromHex("#8C7A62");

    void SetPoints(const std::vector<Engine::Vec2>& _points);
    const std::vector<Engine::Vec2>& Points() const { return points; }

private:
    std::vector<Engine::Vec2> points;
};

}  // namespace App
