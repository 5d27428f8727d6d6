/*
 * Drives a real window on SDL's dummy video driver with made-up events and watches what reaches
 * the scene. SetUp fills the scene with a button and a pause probe, then makes the window over it.
 * The tests queue events through the Push helpers and call RunFrame, which handles them; the click
 * counter, the probe or a bound key action then shows the outcome.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "render/Window.h"

namespace {

// Remembers the pause calls the window makes.
class PauseProbe : public Engine::Component {
public:
    std::vector<bool> calls;
    // Counts the frames in which components were updated, which shows whether the game stood
    // still.
    int updates = 0;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }

protected:
    void Update() override { ++updates; }
};

// A window on SDL's display-less driver, half the reference size, fed with made-up events.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this must come before the window is
        // made; the 1 overwrites a value already set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto& target = scene.CreateObject("Target");
        target.rect.SetRect(100, 100, 200, 200);
        target.AddComponent<Engine::Image>();
        target.AddComponent<Engine::Button>().OnClickAsObservable().Subscribe([this](auto) { ++clicks; });
        probe = &scene.CreateObject("Probe").AddComponent<PauseProbe>();
        Render::WindowOptions options;
        // 360 / 720 and 640 / 1280 are both 0.5, so there are no bars to add to the positions.
        options.width = 360;
        options.height = 640;
        options.vsync = false;
        window = std::make_unique<Render::Window>(scene, options);
    }

    // SDL copies the event into its queue, so a local is enough and a caller may change its event
    // and push it again.
    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void PushWindow(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    // Declared before the window, so the window is destroyed first, while the scene it was given
    // still exists.
    Engine::Scene scene;
    std::unique_ptr<Render::Window> window;
    PauseProbe* probe = nullptr;
    int clicks = 0;
};

// Positions are divided by the scale of 0.5: the mouse at 75 lands on 150. A finger is first
// multiplied by the window size: 0.25 * 360 = 90 and 0.125 * 640 = 80, which land on (180, 160).
TEST_F(WindowTest, MouseAndFingerPositionsMapToReferencePixels) {
    ASSERT_FLOAT_EQ(window->viewport().Scale(), 0.5f);
    const struct {
        const char* what;
        bool finger;
        float x, y;  // window points, or fractions of the window for fingers
        int clicks;
    } cases[] = {
        {"mouse on the button", false, 75, 75, 1},
        {"mouse beside it", false, 160, 75, 0},
        {"finger on the button", true, 0.25f, 0.125f, 1},
        {"finger beside it", true, 0.5f, 0.125f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        if (c.finger) {
            // Press and release are queued together, so a whole click must be recognised within
            // one frame.
            PushFinger(SDL_FINGERDOWN, 7, c.x, c.y);
            PushFinger(SDL_FINGERUP, 7, c.x, c.y);
        } else {
            PushMouse(SDL_MOUSEBUTTONDOWN, int(c.x), int(c.y));
            PushMouse(SDL_MOUSEBUTTONUP, int(c.x), int(c.y));
        }
        ASSERT_TRUE(window->RunFrame());
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(WindowTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    PushFinger(SDL_FINGERDOWN, 1, 0.9f, 0.9f);
    // This finger taps the spot that counts as a click when it is alone, so zero clicks means it
    // was ignored.
    PushFinger(SDL_FINGERDOWN, 2, 0.25f, 0.125f);
    PushFinger(SDL_FINGERUP, 2, 0.25f, 0.125f);
    PushFinger(SDL_FINGERUP, 1, 0.9f, 0.9f);
    window->RunFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowTest, LosingFocusPausesTheGameAndReturningResumesIt) {
    window->RunFrame();
    const int updates = probe->updates;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    window->RunFrame();
    EXPECT_TRUE(window->IsPaused());
    EXPECT_EQ(probe->updates, updates) << "no game frames while away";
    // Two conditions now hold the game paused; getting focus back lifts one of them, and only
    // restoring the window lifts the other.
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->RunFrame();
    EXPECT_TRUE(window->IsPaused()) << "still minimised";
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    window->RunFrame();
    EXPECT_FALSE(window->IsPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false})) << "one call per change";
    EXPECT_GT(probe->updates, updates);
}

TEST_F(WindowTest, KeysRunTheirActionsOncePerPressAndQuitEndsTheLoop) {
    int rolls = 0;
    window->keys().Bind("Space", [&] { ++rolls; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    key.key.repeat = 1;  // held down
    Push(key);
    window->RunFrame();
    EXPECT_EQ(rolls, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The return value tells the caller whether to go on: false once the quit event is handled.
    EXPECT_FALSE(window->RunFrame());
}

}  // namespace
