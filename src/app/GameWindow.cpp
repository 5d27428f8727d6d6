#include "app/GameWindow.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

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
#include "platform/DeferredAudioDevice.h"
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

// Milliseconds since this process was started (by the kernel's start time, to its clock tick), or since
// `fallback` where the system does not tell.
long long MillisecondsSinceProcessStart(std::chrono::steady_clock::time_point fallback) {
    const auto sinceFallback =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - fallback).count();
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22, counted after the parenthesised command name (which may hold spaces).
    const size_t close = text.rfind(')');
    timespec now{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return sinceFallback;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return sinceFallback;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return sinceFallback;
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const auto startMs = static_cast<long long>(startTicks * 1000 / static_cast<unsigned long long>(ticksPerSecond));
    return std::max<long long>(nowMs - startMs, sinceFallback);
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, so "SDL_VIDEODRIVER=" is no request for a
    // driver.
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
    Render::Window::LimitSoftwareRasterThreads();
    auto shake = std::make_shared<Render::ScreenShake>();
    auto screen = std::make_shared<Render::DesktopScreenSettings>();
    HeadlessGame::Setup setup;
    setup.options = options;
    setup.dataDir = Engine::UserDataDir::Resolve(options.dataDir);
    setup.runStartUp = true;
    // Opening the sound output can take a tenth of a second: it is opened once the first frame is up.
    auto audio = std::make_shared<Platform::DeferredAudioDevice>([] { return Render::MixerAudioDevice::Open(); });
    setup.configureServices = [shake, screen, audio](Engine::Scene& scene) {
        scene.services().Set<Platform::ScreenSettings>(screen);
        scene.services().Set<Platform::AudioDevice>(audio);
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
            // The monotonic clock's reading lets a script that launched the game time it to the millisecond.
            const auto monotonic = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            out << "First frame drawn " << MillisecondsSinceProcessStart(launched) << " ms after launch (monotonic "
                << monotonic.count() << " ms)" << std::endl;
            audio->Open();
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
