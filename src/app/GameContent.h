#pragma once
// The bundled tables of content/ (sounds, colours, icons, view templates, board layouts, world
// skill board pools), read at start
// and registered as the scene's loadable resources. A missing or broken table is logged by its loader
// and the game runs on an empty one.

#include <filesystem>

namespace Engine {
class Scene;
}

namespace App {

class GameContent {
public:
    static void Load(Engine::Scene& scene, const std::filesystem::path& contentDir);
};

}  // namespace App
