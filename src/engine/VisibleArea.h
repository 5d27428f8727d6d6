#pragma once
// The part of the layout the window shows now, in reference pixels: the window keeps it as the player
// scrolls a screen laid out taller than the window (a large interface scale). Without a window it is
// the whole 720x1280 layout. A view that must stay in sight wherever the page is scrolled (the tip
// toast) follows it.

#include "engine/Geometry.h"

namespace Engine {

class Scene;

class VisibleArea {
public:
    static Rect Of(Scene& scene);
    static void Set(Scene& scene, const Rect& area);
};

}  // namespace Engine
