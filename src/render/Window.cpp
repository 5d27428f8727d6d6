/*
 * Opens an SDL window and drives the scene from it. Each frame takes in the waiting events, steps
 * the game by the elapsed real time, lets the view follow the screens and then draws. The state
 * that ties these together is `pan`: the wheel, drags, scale changes and the follower write it,
 * and the mapping for drawing and for pointer positions is worked out from it anew at each use.
 * Losing focus or being minimised switches the loop to a waiting mode that neither steps nor
 * follows.
 */
#include "render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/DisplaySettings.h"
#include "engine/Scene.h"
#include "engine/VisibleArea.h"
#include "render/SceneRenderer.h"
#include "render/ScreenShake.h"
#include "render/ViewLayout.h"

namespace Render {
namespace {
// After a stall (a breakpoint, a dragged window) the game resumes instead of leaping ahead.
constexpr double kLongestStep = 0.1;

// The tolerance is a quarter of a reference pixel on each side, so float noise from the
// pixel-to-reference conversion does not count as a new area.
bool SameArea(const Engine::Rect& a, const Engine::Rect& b) {
    return std::abs(a.x - b.x) < 0.25f && std::abs(a.y - b.y) < 0.25f && std::abs(a.width - b.width) < 0.25f &&
           std::abs(a.height - b.height) < 0.25f;
}
}  // namespace

void Window::LimitSoftwareRasterThreads() {
    // hardware_concurrency may return 0 when the count is unknown; that is treated as one core, so
    // the number asked for is 1 or 2.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    ::setenv("LP_NUM_THREADS", std::to_string(std::min(2u, cores)).c_str(), /*overwrite=*/0);
}

// The parameter is moved into the member of the same name, so the body must read `this->options`;
// plain `options` is the emptied parameter.
Window::Window(Engine::Scene& scene, WindowOptions options)
    : scene(scene), loop(scene), options(std::move(options)), pointerInput(scene) {
    // With high density allowed, the renderer's output can have more pixels than the window has
    // screen points, which is why mouse positions and drags are scaled before use.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (this->options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(this->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              this->options.width, this->options.height, flags);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    fullscreen = this->options.fullscreen;
    // Below half the layout's size the smallest texts and badges stop being readable.
    SDL_SetWindowMinimumSize(window, 360, 640);
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (this->options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    sdlRenderer = SDL_CreateRenderer(window, -1, accelerated);
    // The software fallback is created without vsync; the sleep at the end of RunFrame then paces
    // the loop by itself.
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        // The destructor does not run when a constructor throws, so the window has to be destroyed
        // here.
        SDL_DestroyWindow(window);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    sceneRenderer = std::make_unique<SceneRenderer>(sdlRenderer);
    keyMap.Bind("F11", [this] { ToggleFullscreen(); });
    // Starts the clock at the end of the set-up, so the first step does not count the time spent
    // opening the window.
    lastCounter = SDL_GetPerformanceCounter();
}

Window::~Window() {
    // Torn down in the reverse order of creation: the scene renderer draws through the SDL
    // renderer, which in turn belongs to the window.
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
    // Checked before the step, so a close request among the events ends the loop without moving
    // the game once more.
    if (quitRequested) return false;

    if (paused) {
        // Nothing moves while the player is away: sleep until the window system has news.
        if (!minimised) Present();
        // Returns early on an event and takes it off the queue, so it must be handled here. The
        // 250 ms limit lets the loop look at its flags again even when nothing arrives.
        if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
        // Restarting the clock keeps the time away out of the first step after the pause.
        lastCounter = SDL_GetPerformanceCounter();
        return !quitRequested;
    }

    // A normal frame at 60 Hz gives about 0.0167 s; a stall of 2 s is cut to 0.1 s, and the other
    // 1.9 s are dropped rather than caught up later.
    const double delta = std::min(static_cast<double>(frameStart - lastCounter) / frequency, kLongestStep);
    lastCounter = frameStart;
    loop.Step(delta);
    // The app's frame work first (it moves the keyboard focus), then the zoomed view follows it.
    if (frameHandler) frameHandler(delta);
    FollowScreens();
    // Asked before advancing, so the frame in which the shake runs out is still redrawn.
    if (screenShake && screenShake->IsShaking()) {
        screenShake->Advance(delta);
        redrawNeeded = true;
    }
    Present();

    // Vsync may run faster than 60 Hz, or be off: sleep away the rest of the frame.
    const double budget = 1.0 / std::max(options.maxFramesPerSecond, 1);
    // The time spent includes any wait for vsync in Present. With a budget of 16.67 ms and 5 ms
    // spent, the delay is 11 ms, the fraction being cut off.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    return !quitRequested;
}

// Draws unconditionally when a redraw was asked for, otherwise leaves the decision to the scene
// renderer. Buffers are presented only after a draw.
void Window::Present() {
    if (redrawNeeded) {
        // The desktop's vibration shakes the picture, unless the player asked for reduced motion.
        const bool still = Engine::DisplaySettings::ReducedMotion(scene);
        const Engine::Vec2 shift = screenShake && !still ? screenShake->Offset() : Engine::Vec2{0, 0};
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
    return ViewLayout::ViewportFor(scene, width, height, pan);
}

void Window::Reveal(const Engine::Rect& reference) {
    pan = viewport().PanToShow(reference);
}

void Window::Follow(const Engine::GameObject* object) { follower.Follow(object); }

void Window::FollowScreens() {
    // No value means the follower wants nothing, and the player's own scrolling stays as it is.
    if (const auto wanted = follower.Update(scene, viewport())) {
        pan = *wanted;
        redrawNeeded = true;
    }
    // What stays in sight (the tip toast) follows the scrolling from the next frame on.
    const Engine::Rect seen = viewport().VisibleReference();
    // The viewport is asked again after the pan may have changed, and the scene is written to only
    // when the area really differs.
    if (!SameArea(seen, Engine::VisibleArea::Of(scene))) Engine::VisibleArea::Set(scene, seen);
}

void Window::PanBy(Engine::Vec2 devicePixels) {
    // Kept inside the layout, so panning back answers at once after overshooting an edge.
    pan = viewport().Pan() + devicePixels;
    // The sum above may lie outside the content; reading it back through the viewport stores the
    // limited value. With a limit of 300, a pan of 280 moved by 50 is kept as 300, so moving back
    // by 20 gives 280 at once.
    pan = viewport().Pan();
}

bool Window::HandleScaleKey(int32_t key, uint16_t modifiers) {
    if (!(modifiers & KMOD_CTRL)) return false;
    // Must be taken before the scale is stepped, since viewport() reads the current scale from the
    // scene.
    const Viewport before = viewport();
    // The middle of the window stays where it is while the scale changes.
    const Engine::Vec2 middle = before.ToReference({before.PixelWidth() / 2.0f, before.PixelHeight() / 2.0f});
    switch (key) {
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS: Engine::DisplaySettings::StepUiScale(scene, +1); break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: Engine::DisplaySettings::StepUiScale(scene, -1); break;
        case SDLK_0:
        case SDLK_KP_0: Engine::DisplaySettings::SetUiScalePercent(scene, Engine::DisplaySettings::MIN_SCALE_PERCENT); break;
        // Nothing has changed yet, so the caller can pass the key on to the key map.
        default: return false;
    }
    const Viewport after = viewport();
    // If the old middle now lands at pixel 390 of a window 540 wide, it is 120 right of the
    // centre, so the pan grows by 120 and brings it back.
    pan = after.Pan() + (after.ToPixels(middle) - Engine::Vec2{after.PixelWidth() / 2.0f, after.PixelHeight() / 2.0f});
    pan = viewport().Pan();
    redrawNeeded = true;
    return true;
}

void Window::SetFullscreen(bool value) {
    // SDL returns 0 on success. On failure the flag keeps its old value, so the next toggle asks
    // for the same mode again.
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = value;
}

Engine::Vec2 Window::WindowPointToReference(float x, float y) const {
    // Mouse positions are in screen points; on high-density screens the drawing has more pixels.
    int pointsWide = 1, pointsHigh = 1;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    const Viewport view = viewport();
    // A window 540 points wide with 1080 pixels gives a factor of 2: point 270 becomes pixel 540,
    // still the middle.
    const float kx = static_cast<float>(view.PixelWidth()) / std::max(pointsWide, 1);
    const float ky = static_cast<float>(view.PixelHeight()) / std::max(pointsHigh, 1);
    return view.ToReference({x * kx, y * ky});
}

void Window::UpdatePause() {
    const bool away = minimised || !focused;
    // Acts only on a change, so a window that is both unfocused and minimised pauses the scene
    // once.
    if (away == paused) return;
    paused = away;
    // The release may go to another window while the player is away, so a press in progress is
    // dropped instead of being left held.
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
            // Runs after the flags are updated, for any window event; it does nothing when they
            // still give the same answer.
            UpdatePause();
            break;
        case SDL_KEYDOWN: {
            // Scale keys are taken first and never reach the key map; they also keep stepping
            // while held, as the repeat test comes after.
            if (HandleScaleKey(static_cast<int32_t>(event.key.keysym.sym), event.key.keysym.mod)) break;
            const auto code = static_cast<int32_t>(event.key.keysym.sym);
            if (!event.key.repeat || keyMap.Repeats(code)) keyMap.Press(code);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            // The event goes to the pads even when no handler is set; the handler is called only
            // if a PadEvent comes out.
            if (auto pad = gamePads.Handle(event); pad && padHandler) padHandler(*pad);
            break;
        case SDL_MOUSEWHEEL: {
            // A wheel notch moves a tenth of the window; Shift turns it sideways.
            const Viewport view = viewport();
            // The height sets the step for both directions: 960 pixels give 96 a notch.
            const float step = std::max(view.PixelHeight(), 1) / 10.0f;
            float dx = static_cast<float>(event.wheel.x), dy = static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
            if (SDL_GetModState() & KMOD_SHIFT) std::swap(dx, dy);
            PanBy({dx * step, -dy * step});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_RIGHT) panning = true;
            // SDL also sends mouse events made from touches, marked with this id. They are skipped
            // because the finger events below already handle the touch.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                if (pointerHandler) pointerHandler();
                pointerInput.Press(WindowPointToReference(float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (panning) {
                int pointsWide = 1, pixelsWide = 1, unused = 0;
                SDL_GetWindowSize(window, &pointsWide, &unused);
                SDL_GetRendererOutputSize(sdlRenderer, &pixelsWide, &unused);
                const float k = static_cast<float>(pixelsWide) / std::max(pointsWide, 1);
                // Negated so the content moves with the hand: dragging 10 points right at two
                // pixels a point lowers the pan by 20.
                PanBy({-event.motion.xrel * k, -event.motion.yrel * k});
            }
            // A held left button makes the motion a drag, otherwise it is a hover; while a finger
            // is down the mouse does neither.
            if (event.motion.which != SDL_TOUCH_MOUSEID && pointerInput.IsPressed() && !activeFinger)
                pointerInput.Move(WindowPointToReference(float(event.motion.x), float(event.motion.y)));
            else if (event.motion.which != SDL_TOUCH_MOUSEID && !activeFinger)
                pointerInput.Hover(WindowPointToReference(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_RIGHT) panning = false;
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !activeFinger)
                pointerInput.Release(WindowPointToReference(float(event.button.x), float(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger at a time: further fingers are ignored while the first is down.
            const bool first = event.type == SDL_FINGERDOWN && !activeFinger && !pointerInput.IsPressed();
            // Lets through the finger that starts a press, and after that only events with its id.
            if (!first && (!activeFinger || event.tfinger.fingerId != fingerId)) break;
            int pointsWide = 1, pointsHigh = 1;
            SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
            // Finger positions run from 0 to 1 across the window: 0.5 in a window 540 points wide
            // is point 270.
            const Engine::Vec2 at = WindowPointToReference(event.tfinger.x * pointsWide, event.tfinger.y * pointsHigh);
            if (first) {
                if (pointerHandler) pointerHandler();
                activeFinger = true;
                fingerId = event.tfinger.fingerId;
                pointerInput.Press(at);
            } else if (event.type == SDL_FINGERMOTION) {
                pointerInput.Move(at);
            } else if (event.type == SDL_FINGERUP) {
                // The stored id is left as it is; it is compared only while a finger is active.
                activeFinger = false;
                pointerInput.Release(at);
            }
            break;
        }
        default: break;
    }
}

}  // namespace Render
