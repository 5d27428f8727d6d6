/*
 * Keeps one rectangle among the scene's services; until a first Set() creates it, Of() answers the
 * default 720x1280 area.
 */
#include "engine/VisibleArea.h"

#include "engine/Scene.h"

namespace Engine {
namespace {

struct Shown {
    Rect area{0, 0, 720, 1280};
};

}  // namespace

Rect VisibleArea::Of(Scene& scene) {
    if (const auto* shown = scene.services().Get<Shown>()) return shown->area;
    return Shown{}.area;
}

void VisibleArea::Set(Scene& scene, const Rect& area) { scene.services().GetOrCreate<Shown>().area = area; }

}  // namespace Engine
