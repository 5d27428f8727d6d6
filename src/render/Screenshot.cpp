#include "render/Screenshot.h"

#include <cmath>
#include <exception>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/DisplaySettings.h"
#include "engine/Log.h"
#include "render/SceneRenderer.h"
#include "render/SdlSession.h"
#include "render/Viewport.h"

namespace Render {

bool Screenshot::Capture(Engine::Scene& scene, const std::filesystem::path& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Engine::Log::Error("[Screenshot] invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Zoomed by the interface scale, the picture is the whole layout a window of this size pans over.
    const Viewport window(width, height, Engine::DisplaySettings::UiScale(scene), {0, 0});
    width += static_cast<int>(std::lround(window.MaxPan().x));
    height += static_cast<int>(std::lround(window.MaxPan().y));
    try {
        SdlSession session;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) throw std::runtime_error(SDL_GetError());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            SDL_FreeSurface(surface);
            throw std::runtime_error(SDL_GetError());
        }
        {
            SceneRenderer sceneRenderer(renderer);
            sceneRenderer.Draw(scene, Viewport(width, height));
        }
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        std::error_code ignored;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!saved) throw std::runtime_error(IMG_GetError());
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("[Screenshot] cannot write " + path.string() + ": " + e.what());
        return false;
    }
}

}  // namespace Render
