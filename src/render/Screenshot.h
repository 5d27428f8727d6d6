#pragma once
// Draws a scene with SDL's software renderer into a picture and writes it as PNG. Needs no display, so
// tests and the headless runner can look at a screen.

#include <filesystem>

namespace Engine {
class Scene;
}

namespace Render {

class Screenshot {
public:
    // False (and an error in the log) when the picture cannot be drawn or written. The size is the
    // window's; at an interface scale above 100% the picture grows to the whole zoomed layout.
    static bool Capture(Engine::Scene& scene, const std::filesystem::path& path, int width = 720, int height = 1280);
};

}  // namespace Render
