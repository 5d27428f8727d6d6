#include <iostream>

#include "app/HeadlessDemo.h"
#include "app/HeadlessGame.h"
#include "app/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/UserDataDir.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = App::LaunchOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;

    if (!options->headless)
        std::cout << "The game window is still being built; this version plays headless and reports what happens.\n";

    App::HeadlessGame::Setup setup;
    setup.options = *options;
    setup.dataDir = Engine::UserDataDir::Resolve(options->dataDir);
    App::HeadlessGame game(std::move(setup));

    std::cout << "Loading the game configuration...\n";
    if (!game.LoadConfiguration()) {
        std::cerr << "The game configuration could not be loaded; see the messages above.\n";
        return 1;
    }
    const auto result = App::HeadlessDemo::PlayStage(game, 0, std::cout);
    if (options->frames > 0) game.Step(options->frames);
    std::cout << "Played " << result.rolls << " rolls in " << game.scene().time().frameCount << " frames.\n";
    return 0;
}
