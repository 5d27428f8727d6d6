#pragma once
// The pictures of the artifacts, drawn in code like the rest of the game's art: one per artifact of the
// bundled catalogue, named after its id in lower case ("artifact_text_lucky_clover"), plus the inventory
// button's "icon_artifact", the joker tiles' "artifact_joker" and the popups' "icon_close".

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace App {

class ArtifactSprites {
public:
    static void Register(Engine::Scene& scene);
    static std::vector<std::string> Keys();
};

}  // namespace App
