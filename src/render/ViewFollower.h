#pragma once
// Where a window showing part of the screens (a large interface scale) should scroll so the player sees
// what matters: a page that comes up is shown from its top-left corner, a popup that opens shows its
// card, an area marked KeepInView is brought into view whenever it changes, and a followed object (the
// keyboard focus) whenever it is another one. Between such changes the player's own scrolling is left
// alone. Nothing is asked while the screens fit.

#include <optional>

#include "engine/Geometry.h"
#include "render/Viewport.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Render {

class ViewFollower {
public:
    // The pan to take now, or nothing to stay where the player is.
    std::optional<Engine::Vec2> Update(Engine::Scene& scene, const Viewport& viewport);
    // Followed from the next Update while it is another object than before; null follows nothing.
    void Follow(const Engine::GameObject* object);

private:
    const Engine::GameObject* page = nullptr;
    const Engine::GameObject* popup = nullptr;
    const Engine::GameObject* followed = nullptr;
    bool followPending = false;
    std::optional<Engine::Rect> kept;
    std::optional<Engine::Rect> keptFirst;
};

}  // namespace Render
