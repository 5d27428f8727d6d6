#include "render/Window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/Scene.h"
#include "render/SceneRenderer.h"
#include "render/ScreenShake.h"

namespace Render {
namespace {
// After a stall (a breakpoint, a dragged window) the game resumes instead of leaping ahead.
constexpr double kLongestStep = 0.1;
}  // namespace

Window::Window(Engine::Scene& scene, WindowOptions options)
    : scene(scene), loop(scene), options(std::move(options)), pointerInput(scene) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (this->options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(this->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              this->options.width, this->options.height, flags);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    fullscreen = this->options.fullscreen;
    SDL_SetWindowMinimumSize(window, 180, 320);
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (this->options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    sdlRenderer = SDL_CreateRenderer(window, -1, accelerated);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        SDL_DestroyWindow(window);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    sceneRenderer = std::make_unique<SceneRenderer>(sdlRenderer);
    keyMap.Bind("F11", [this] { ToggleFullscreen(); });
    lastCounter = SDL_GetPerformanceCounter();
}

Window::~Window() {
    sceneRenderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
}

void Window::Run() {
    while (RunFrame()) {
    }
}

bool Window::RunFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (quitRequested) return false;

    if (paused) {
        // Nothing moves while the player is away: sleep until the window system has news.
        if (!minimised) Present();
        if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
        lastCounter = SDL_GetPerformanceCounter();
        return !quitRequested;
    }

    const double delta = std::min(static_cast<double>(frameStart - lastCounter) / frequency, kLongestStep);
    lastCounter = frameStart;
    loop.Step(delta);
    if (frameHandler) frameHandler(delta);
    if (screenShake && screenShake->IsShaking()) {
        screenShake->Advance(delta);
        redrawNeeded = true;
    }
    Present();

    // Vsync may run faster than 60 Hz, or be off: sleep away the rest of the frame.
    const double budget = 1.0 / std::max(options.maxFramesPerSecond, 1);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    return !quitRequested;
}

void Window::Present() {
    if (redrawNeeded) {
        const Engine::Vec2 shift = screenShake ? screenShake->Offset() : Engine::Vec2{0, 0};
        sceneRenderer->Draw(scene, viewport().Shifted(shift));
        SDL_RenderPresent(sdlRenderer);
        redrawNeeded = false;
    } else if (sceneRenderer->DrawIfChanged(scene, viewport())) {
        SDL_RenderPresent(sdlRenderer);
    }
}

Viewport Window::viewport() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
    return Viewport(width, height);
}

void Window::SetFullscreen(bool value) {
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = value;
}

Engine::Vec2 Window::WindowPointToReference(float x, float y) const {
    // Mouse positions are in screen points; on high-density screens the drawing has more pixels.
    int pointsWide = 1, pointsHigh = 1;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    const Viewport view = viewport();
    const float kx = static_cast<float>(view.PixelWidth()) / std::max(pointsWide, 1);
    const float ky = static_cast<float>(view.PixelHeight()) / std::max(pointsHigh, 1);
    return view.ToReference({x * kx, y * ky});
}

void Window::UpdatePause() {
    const bool away = minimised || !focused;
    if (away == paused) return;
    paused = away;
    if (paused) pointerInput.Cancel();
    scene.SetPaused(paused);
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
                default: break;
            }
            // The window system may have lost the picture; an unchanged scene is drawn again.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: redrawNeeded = true; break;
                default: break;
            }
            UpdatePause();
            break;
        case SDL_KEYDOWN: {
            const auto code = static_cast<int32_t>(event.key.keysym.sym);
            if (!event.key.repeat || keyMap.Repeats(code)) keyMap.Press(code);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            if (auto pad = gamePads.Handle(event); pad && padHandler) padHandler(*pad);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                if (pointerHandler) pointerHandler();
                pointerInput.Press(WindowPointToReference(float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && pointerInput.IsPressed() && !activeFinger)
                pointerInput.Move(WindowPointToReference(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !activeFinger)
                pointerInput.Release(WindowPointToReference(float(event.button.x), float(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger at a time: further fingers are ignored while the first is down.
            const bool first = event.type == SDL_FINGERDOWN && !activeFinger && !pointerInput.IsPressed();
            if (!first && (!activeFinger || event.tfinger.fingerId != fingerId)) break;
            int pointsWide = 1, pointsHigh = 1;
            SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
            const Engine::Vec2 at = WindowPointToReference(event.tfinger.x * pointsWide, event.tfinger.y * pointsHigh);
            if (first) {
                if (pointerHandler) pointerHandler();
                activeFinger = true;
                fingerId = event.tfinger.fingerId;
                pointerInput.Press(at);
            } else if (event.type == SDL_FINGERMOTION) {
                pointerInput.Move(at);
            } else if (event.type == SDL_FINGERUP) {
                activeFinger = false;
                pointerInput.Release(at);
            }
            break;
        }
        default: break;
    }
}

}  // namespace Render
