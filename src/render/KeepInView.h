#pragma once
// Marks what a window showing part of the screens must keep in view while it is on show: the area
// around its parts (the tutorial's highlight and its hint). When that area changes, ViewFollower scrolls
// to it; when it does not fit, to the first part.

#include <vector>

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Render {

class KeepInView : public Engine::Component {
public:
    // Empty: the object itself.
    std::vector<const Engine::GameObject*> parts;
};

}  // namespace Render
