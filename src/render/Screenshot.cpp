/*
 * Renders one frame of a scene offscreen: the size becomes a viewport over the whole content, a
 * software renderer paints it into a memory surface, and that surface is encoded as PNG. Failures
 * after the size check travel as exceptions to one handler, which logs them and returns false.
 */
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
#include "render/ViewLayout.h"
#include "render/Viewport.h"

namespace Render {

bool Screenshot::Capture(Engine::Scene& scene, const std::filesystem::path& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Engine::Log::Error("[Screenshot] invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Above the normal interface scale, the picture is the whole content a window of this size pans over,
    // drawn at the window's scale.
    const Viewport picture = ViewLayout::ViewportFor(scene, width, height, {0, 0}).WholeContent();
    width = picture.PixelWidth();
    height = picture.PixelHeight();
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
            // The inner scope ends the scene renderer first, so whatever it holds from the SDL
            // renderer is released while that still exists.
            SceneRenderer sceneRenderer(renderer);
            sceneRenderer.Draw(scene, picture);
        }
        // SDL may queue draw calls; presenting flushes them into the surface before it is saved.
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        // A directory that cannot be made surfaces as a failed save below, which is what gets
        // logged.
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
