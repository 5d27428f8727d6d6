#include "render/SdlSession.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Render {
namespace {
int& ImageUsers() {
    static int users = 0;
    return users;
}
}  // namespace

SdlSession::SdlSession(bool video) : withVideo(video) {
    // Fingers are handled as fingers; mouse events made up from them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 systems = SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0u);
    if (SDL_InitSubSystem(systems) != 0) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(systems);
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // SDL_image does not count its users, so the last session closes it.
    if (ImageUsers()++ == 0) IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
    if (--ImageUsers() == 0) IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | (withVideo ? SDL_INIT_VIDEO : 0u));
}

}  // namespace Render
