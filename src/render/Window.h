#pragma once
// The desktop window: portrait 9:16, resizable, sharp on high-density screens, the reference layout
// scaled into it with bars around. Runs the scene's frame loop with real time at up to 60 frames a
// second, draws it, turns mouse, touch and keys into clicks, drags and key actions, and pauses the game
// while the window is minimised or not focused. Gamepads are handed on as PadEvents once started. F11
// toggles full screen unless the app binds it. At the player's interface scale s the window shows 720/s
// by 1280/s reference pixels (texts and icons grow by s); the screens are laid out again for that width,
// so they only grow downwards, and what reaches beyond the window is scrolled by the mouse wheel
// (Shift+wheel sideways, for a screen kept at the full width) or a right-button drag. Ctrl+plus,
// Ctrl+minus and Ctrl+0 change the scale.
// A page that comes up is shown from its top-left corner, a popup that opens, the tutorial's highlight
// and a followed object (the keyboard focus) are brought into view (ViewFollower); what must stay in
// sight (the tip toast) learns what the window shows (VisibleArea).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/FrameLoop.h"
#include "render/GamePads.h"
#include "render/KeyMap.h"
#include "render/PointerInput.h"
#include "render/SdlSession.h"
#include "render/ViewFollower.h"
#include "render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Engine {
class GameObject;
class Scene;
}

namespace Render {

class SceneRenderer;
class ScreenShake;

struct WindowOptions {
    std::string title = "Dice Worlds";
    int width = 540;  // in screen points; the window keeps 9:16 only as its first shape
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    int maxFramesPerSecond = 60;
};

class Window {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit Window(Engine::Scene& scene, WindowOptions options = {});
    ~Window();
    // Mesa's software GL driver (llvmpipe, on a machine without a graphics driver) starts a raster thread
    // per core. For one 2D window their hand-offs cost more than they draw: the animated battle page took
    // a third of a core with 15 of them and about a fifth with two, at the same 60 frames a second. This
    // asks for two (one on a single core) unless the player has set a number of their own; other drivers
    // do not read it. It changes the environment, so it is called at launch, before any thread starts.
    static void LimitSoftwareRasterThreads();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- Running ---
    // Frames until the window is closed or Quit is called.
    void Run();
    // One frame: events, a step of the game with the real time since the last frame, drawing. False
    // once the window should close.
    bool RunFrame();
    void Quit() { quitRequested = true; }

    // --- Input ---
    KeyMap& keys() { return keyMap; }
    PointerInput& pointer() { return pointerInput; }
    GamePads& pads() { return gamePads; }
    // Called with each gamepad event.
    void OnPad(std::function<void(const PadEvent&)> handler) { padHandler = std::move(handler); }
    // Called when the mouse or a finger goes down, before the press is handled.
    void OnPointer(std::function<void()> handler) { pointerHandler = std::move(handler); }
    // Called once a frame with the real time since the last, after the game's step and before drawing.
    void OnFrame(std::function<void(double)> handler) { frameHandler = std::move(handler); }

    // --- Display ---
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    bool IsFullscreen() const { return fullscreen; }
    bool IsPaused() const { return paused; }
    Viewport viewport() const;
    // Scrolls so the reference rectangle is in view (a focused control, an opened popup).
    void Reveal(const Engine::Rect& reference);
    // Brings the object into view whenever it is another one than at the last call (call it each frame
    // with the focused control); null follows nothing.
    void Follow(const Engine::GameObject* object);
    SceneRenderer& renderer() { return *sceneRenderer; }
    // The shake the picture follows (the desktop's vibration); none by default.
    void SetShake(std::shared_ptr<ScreenShake> shake) { screenShake = std::move(shake); }

private:
    void HandleEvent(const SDL_Event& event);
    void UpdatePause();
    void Present();
    Engine::Vec2 WindowPointToReference(float x, float y) const;
    // Ctrl+plus, Ctrl+minus, Ctrl+0; true when the key was one of them.
    bool HandleScaleKey(int32_t key, uint16_t modifiers);
    void PanBy(Engine::Vec2 devicePixels);
    // Pans to what the follower asks for: a new page, an opened popup, the tutorial's highlight, the focus.
    void FollowScreens();

    SdlSession session{true};
    Engine::Scene& scene;
    Engine::FrameLoop loop;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::shared_ptr<ScreenShake> screenShake;
    KeyMap keyMap;
    PointerInput pointerInput;
    GamePads gamePads;
    std::function<void(const PadEvent&)> padHandler;
    std::function<void()> pointerHandler;
    std::function<void(double)> frameHandler;
    uint64_t lastCounter = 0;
    bool fullscreen = false;
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    bool quitRequested = false;
    bool redrawNeeded = true;
    bool activeFinger = false;
    Engine::Vec2 pan{0, 0};  // device pixels into the content
    bool panning = false;    // the right button is held
    ViewFollower follower;
    int64_t fingerId = 0;
};

}  // namespace Render
