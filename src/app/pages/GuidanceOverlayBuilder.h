#pragma once
// The views that guide a newcomer: the board page's tutorial overlay with its button, and the card
// overlay of the in-app messages.

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

class GuidanceOverlayBuilder {
public:
    // The tutorial button and, over everything else of the page, the tutorial overlay. Call after the
    // page's other views are built: the overlay's steps point at them.
    static void BuildTutorial(Engine::GameObject& boardPage);
    static void BuildInAppMessages(Engine::Scene& scene);
};

}  // namespace App
