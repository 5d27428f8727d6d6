#include "app/GameWindow.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include <SDL.h>

#include "app/FocusNavigator.h"
#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "app/PadInput.h"
#include "app/TileFitRule.h"
#include "engine/FaultGuard.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "platform/AudioDevice.h"
#include "platform/Vibration.h"
#include "platform/ScreenSettings.h"
#include "render/DesktopScreenSettings.h"
#include "render/MixerAudioDevice.h"
#include "render/SceneRenderer.h"
#include "render/ScreenShake.h"
#include "render/SdlSession.h"
#include "render/Window.h"

namespace App {

namespace {

constexpr const char* HEADLESS_HINT = "Run with --headless to play without a display.\n";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to drivers that draw nowhere when the machine has no display; asked for by name
// (SDL_VIDEODRIVER) they are fine, chosen by SDL itself they would run the game unseen.
bool LandedWithoutDisplay() {
    if (IsSet("SDL_VIDEODRIVER")) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

int GameWindow::Run(const LaunchOptions& options, std::ostream& out) {
    const auto launched = std::chrono::steady_clock::now();
    auto shake = std::make_shared<Render::ScreenShake>();
    auto screen = std::make_shared<Render::DesktopScreenSettings>();
    HeadlessGame::Setup setup;
    setup.options = options;
    setup.dataDir = Engine::UserDataDir::Resolve(options.dataDir);
    setup.runStartUp = true;
    setup.configureServices = [shake, screen](Engine::Scene& scene) {
        scene.services().Set<Platform::ScreenSettings>(screen);
        scene.services().Set<Platform::AudioDevice>(Render::MixerAudioDevice::Open());
        scene.services().Set<Platform::Vibration>(shake);
    };
    const auto dataDir = setup.dataDir;
    HeadlessGame game(std::move(setup));

    bool opened = false;
    try {
        // The scene has asked for its screen while waking; the window opens in that shape.
        Render::SdlSession video(true);
        if (LandedWithoutDisplay()) {
            out << "No display was found, so the game window cannot be shown.\n" << HEADLESS_HINT;
            return 1;
        }
        Render::Window window(game.scene(), screen->ApplyToMainDisplay({}));
        opened = true;
        window.SetShake(shake);
        // Keys and pad buttons become the same intents on one focus; the mouse hides its ring.
        FocusNavigator focus(game.scene());
        KeyBindings::Install(window.keys(), game.scene(), window.pointer(), focus);
        PadInput pad([&](InputIntent intent) {
            Engine::FaultGuard::Run("GamePads", "pad button", [&] { KeyBindings::Perform(intent, game.scene(), window.pointer(), focus); });
        });
        window.OnPad([&](const Render::PadEvent& event) { pad.Handle(event); });
        window.OnPointer([&] { focus.ShowRing(false); });
        window.OnFrame([&](double seconds) {
            pad.Advance(seconds);
            game.scene().MakeCurrent();
            focus.Refresh();
            window.renderer().SetFocus(focus.RingTarget());
            // At a large interface scale the zoomed view keeps the focused control in sight.
            window.Follow(focus.RingTarget());
            // The tiles the selected dice fit light up, unless a popup or the tutorial is above them.
            window.renderer().SetHighlights(focus.Scope() ? std::vector<const Engine::GameObject*>{}
                                                          : TileFitRule::FittingTileViews(game.scene()));
        });
        if (window.RunFrame()) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
            out << "First frame drawn " << elapsed.count() << " ms after launch\n";
            // The pads are looked for after the first frame, which they would otherwise delay.
            window.pads().Start({dataDir, Engine::ContentDir::Resolve()});
            window.Run();
        }
    } catch (const std::exception& e) {
        if (opened) {
            out << "The game stopped on an unexpected error: " << e.what() << "\n";
        } else {
            if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) out << "No display was found. ";
            out << "The game window could not be opened: " << e.what() << "\n" << HEADLESS_HINT;
        }
        return 1;
    }
    return 0;
}

}  // namespace App
