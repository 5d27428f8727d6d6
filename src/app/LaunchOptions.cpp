#include "app/LaunchOptions.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/UserDataDir.h"

namespace App {
namespace {

// An empty value would quietly mean the default; it is refused instead.
CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& value) { return value.empty() ? "expected " + what + ", got an empty value" : std::string(); },
        "", "not empty");
}

struct Parser {
    CLI::App cli{"Dice Worlds: roll, place your dice on the boards, and beat each world's villain.", "diceworlds"};
    LaunchOptions options;
    std::string seedText;

    Parser() {
        const auto dataDir = Engine::UserDataDir::Resolve(std::nullopt).string();
        cli.footer("Player data (saves, preferences, analytics events and the last configuration that loaded) is "
                   "kept in " + dataDir + " unless --data-dir is given. The log is written to standard error.\n"
                   "Game content is read from " + Engine::ContentDir::Resolve().string() + ".");
        cli.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and analytics events")
            ->check(NotEmpty("a folder"));
        cli.add_option("--config", options.config,
                       "Remote configuration: a JSON file, or an http(s) URL serving the same JSON (default: the "
                       "bundled content/remote_config.json)");
        cli.add_option("--time-endpoint", options.timeEndpoint,
                       "Server clock: \"local\" for the device clock, or an http(s) URL answering {\"timestamp\": s}")
            ->capture_default_str();
        cli.add_option("--seed", seedText, "Seed every random draw (for replays and tests)");
        auto* headless = cli.add_flag("--headless", options.headless, "Run without a window");
        cli.add_option("--frames", options.frames, "Headless: number of frames to run")->check(CLI::NonNegativeNumber);
        // Both only mean something to the headless runner; the window would silently leave them out.
        cli.add_option("--screenshot", options.screenshotDir,
                       "Headless: write a PNG of each page and popup reached to this folder")
            ->check(NotEmpty("a folder"))
            ->needs(headless);
        cli.add_flag("--autoplay", options.autoplay, "Headless: let a simple bot play stages")->needs(headless);
        cli.add_flag("--every-frame", options.everyFrame,
                     "Headless: step every frame (the bot otherwise passes over the frames in which nothing happens)")
            ->needs(headless);
        cli.add_option("--lang", options.language, "Language of the texts (a string-table name such as EN or KO)");
    }
};

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, int& exitCode) {
    Parser parser;
    try {
        parser.cli.parse(argc, argv);
        if (!parser.seedText.empty()) {
            size_t used = 0;
            const unsigned long long seed = std::stoull(parser.seedText, &used, 0);
            if (used != parser.seedText.size()) throw CLI::ValidationError("--seed", "not a whole number");
            parser.options.seed = seed;
        }
    } catch (const CLI::ParseError& e) {
        exitCode = parser.cli.exit(e);
        return std::nullopt;
    } catch (const std::exception&) {
        std::cerr << "--seed: \"" << parser.seedText << "\" is not a whole number\n";
        exitCode = 2;
        return std::nullopt;
    }
    exitCode = 0;
    return parser.options;
}

std::string LaunchOptions::HelpText() {
    Parser parser;
    return parser.cli.help();
}

}  // namespace App
