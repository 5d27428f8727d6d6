#pragma once
// One pass over the active view tree in drawing order (parents before children, siblings in order),
// giving each object its rectangle in reference pixels with every scale applied, its opacity and whether
// the pointer reaches it. The renderer draws from it; the pointer input hit-tests on it.

#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "render/Viewport.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Render {

struct PlacedView {
    Engine::GameObject* object = nullptr;
    Engine::Rect rect;               // on screen, in reference pixels
    Engine::Vec2 scale{1, 1};        // product of the RectTransform scales down to this object
    Engine::Vec2 motionScale{1, 1};  // product of the motion scales (drawn geometrically, not re-laid out)
    float alpha = 1;                 // canvas groups and motions, multiplied down the tree
    bool raycast = true;             // not under a group that lets rays through, nor a hidden motion
    bool interactable = true;        // not under a non-interactable group
};

class ViewLayout {
public:
    // The scene root stands for the whole reference layout.
    static std::vector<PlacedView> Collect(Engine::Scene& scene);
    static void Collect(Engine::Scene& scene, std::vector<PlacedView>& out);
    // The one object's entry of Collect, found without laying out the rest of the tree; empty when
    // Collect would leave it out (it or a parent inactive or hidden, or not in the scene's tree).
    static std::optional<PlacedView> Find(Engine::Scene& scene, Engine::GameObject& object);
    // How far the screens on show reach, in reference pixels from the layout's top-left corner, never
    // less than the frame: each root on show (a popup while its card is) counts with its layout rectangle
    // and scale (motions left out, so a sliding page does not stretch it).
    static Engine::Vec2 Content(Engine::Scene& scene, Engine::Vec2 frame);
    // The viewport of a surface of this size showing the scene at its interface scale.
    static Viewport ViewportFor(Engine::Scene& scene, int pixelWidth, int pixelHeight, Engine::Vec2 pan);
};

}  // namespace Render
