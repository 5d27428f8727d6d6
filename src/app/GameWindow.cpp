#include "app/GameWindow.h"

#include <chrono>
#include <exception>
#include <memory>

#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "platform/AudioDevice.h"
#include "platform/Vibration.h"
#include "platform/ScreenSettings.h"
#include "render/DesktopScreenSettings.h"
#include "render/MixerAudioDevice.h"
#include "render/ScreenShake.h"
#include "render/SdlSession.h"
#include "render/Window.h"

namespace App {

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
    HeadlessGame game(std::move(setup));

    bool opened = false;
    try {
        // The scene has asked for its screen while waking; the window opens in that shape.
        Render::SdlSession video(true);
        Render::Window window(game.scene(), screen->ApplyToMainDisplay({}));
        opened = true;
        window.SetShake(shake);
        KeyBindings::Install(window.keys(), game.scene(), window.pointer());
        if (window.RunFrame()) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
            out << "First frame drawn " << elapsed.count() << " ms after launch\n";
            window.Run();
        }
    } catch (const std::exception& e) {
        if (opened) {
            out << "The game stopped on an unexpected error: " << e.what() << "\n";
        } else {
            out << "The game window could not be opened: " << e.what() << "\n"
                << "Run with --headless to play without a display.\n";
        }
        return 1;
    }
    return 0;
}

}  // namespace App
