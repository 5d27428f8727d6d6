#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameWindow.h"
#include "app/HeadlessDemo.h"
#include "app/HeadlessGame.h"
#include "app/LaunchOptions.h"
#include "app/ScreenshotTour.h"
#include "engine/UserDataDir.h"
#include "persistence/GlobalModelPresenter.h"
#include "platform/ReplayTimeZone.h"

namespace {

// Without --frames the bot stops after this much game time at the latest.
constexpr int kAutoplayFrames = 60 * 60 * 10;
constexpr int kAutoplayStages = 3;
constexpr int kTourStages = 7;

// Why start-up ended without the start prompt: the driver's reason when it stopped, else where it was.
std::string StartUpFailure(const App::HeadlessGame& game) {
    const auto* driver = game.startUpDriver();
    if (driver && !driver->StopReason().empty()) return driver->StopReason();
    return "start-up did not finish in time; the splash page still says \"" + game.Text("SplashPage/LoadingText") +
           "\"";
}

int RunHeadless(const App::LaunchOptions& options) {
    App::HeadlessGame::Setup setup;
    setup.options = options;
    setup.dataDir = Engine::UserDataDir::Resolve(options.dataDir);
    // The bot passes over quiet frames unless every frame is to be looked at.
    setup.timeJumps = options.autoplay && !options.screenshotDir && !options.everyFrame;
    App::HeadlessGame game(std::move(setup));

    std::unique_ptr<App::ScreenshotTour> tour;
    if (options.screenshotDir) {
        tour = std::make_unique<App::ScreenshotTour>(*options.screenshotDir);
        tour->width = options.screenshotWidth;
        tour->height = options.screenshotHeight;
    }
    const auto look = [&] {
        if (tour)
            for (const auto& file : tour->Look(game.scene())) std::cout << "Screenshot " << file.string() << "\n";
    };
    look();

    if (options.autoplay) {
        // The bot starts the game as a player does: the whole start-up, then a tap on the splash page.
        std::cout << "Starting the game...\n";
        if (!game.StartUp()) {
            std::cerr << "The game did not start: " << StartUpFailure(game) << "\n";
            return 1;
        }
        look();
        App::AutoPlayer bot(game, std::cout);
        bot.showEveryScreen = tour != nullptr;
        // With pictures to take, play until the hearts run out so the heart popup is reached too. A number of
        // stages given plays that many, however long it takes (unless --frames ends it first).
        const int stages = options.stages > 0 ? options.stages : tour ? kTourStages : kAutoplayStages;
        const int64_t frames = options.frames > 0   ? options.frames
                               : options.stages > 0 ? std::numeric_limits<int64_t>::max()
                                                    : kAutoplayFrames;
        bot.Play(stages, frames, tour ? std::function<void()>(look) : std::function<void()>());
        return 0;
    }
    std::cout << "Loading the game configuration...\n";
    if (!game.LoadConfiguration()) {
        std::cerr << "The game configuration could not be loaded; see the messages above.\n";
        return 1;
    }
    look();
    const auto result = App::HeadlessDemo::PlayStage(game, 0, std::cout);
    for (int frame = 0; frame < options.frames; ++frame) {
        game.Step();
        look();
    }
    std::cout << "Played " << result.rolls << " rolls in " << game.scene().time().frameCount << " frames.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = App::LaunchOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (!options->headless) return App::GameWindow::Run(*options, std::cerr);
    // A seeded headless run starts on a fixed clock; its calendar is fixed too.
    if (options->seed) Platform::ReplayTimeZone::Pin();
    try {
        return RunHeadless(*options);
    } catch (const std::exception& e) {
        std::cerr << "The headless game stopped: " << e.what() << "\n";
        return 1;
    }
}
