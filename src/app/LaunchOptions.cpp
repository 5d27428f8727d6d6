/*
 * Turns argv into a LaunchOptions value, or into an exit code when the program should stop. A
 * Parser binds the command-line options to its own members, and CLI11 does the reading, the simple
 * checks and the help text. The seed, interface scale and picture size arrive as plain text and
 * are converted afterwards in Parse, which then derives what follows from the server. Failures
 * travel as exceptions to the handlers at the end of Parse.
 */
#include "app/LaunchOptions.h"

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/DisplaySettings.h"
#include "engine/UserDataDir.h"

namespace App {
namespace {

// An empty value would quietly mean the default; it is refused instead.
CLI::Validator NotEmpty(const std::string& what) {
    // CLI11 takes a validator's returned text as the error, so an empty string means the value is
    // accepted. The lambda copies the description because it runs later, when the argument is
    // gone.
    return CLI::Validator(
        [what](std::string& value) { return value.empty() ? "expected " + what + ", got an empty value" : std::string(); },
        "", "not empty");
}

// CLI11 keeps references to these members and writes to them while parsing, so a Parser has to
// stay in place from construction until its options have been read.
struct Parser {
    CLI::App cli{"Dice Worlds: roll, place your dice on the boards, and beat each world's villain.", "diceworlds"};
    LaunchOptions options;
    std::string seedText;
    std::string uiScaleText;
    std::string screenshotSizeText;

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
        cli.add_option("--server", options.server,
                       "A diceworlds-server (http://host:port) to take the configuration, the clock and the saves "
                       "from; saves are kept here too and sent when the server answers")
            ->check(CLI::Validator(
                [](std::string& value) {
                    // A search from position 0 can match only at the very start, so this is a
                    // prefix test; an empty value fails it too.
                    return value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0
                               ? std::string()
                               : "expected an http(s) URL, got \"" + value + "\"";
                },
                "", "URL"));
        cli.add_option("--seed", seedText, "Seed every random draw (for replays and tests)");
        // The returned option is kept so that others can need it: CLI11 then refuses, say,
        // --screenshot without --headless.
        auto* headless = cli.add_flag("--headless", options.headless, "Run without a window");
        cli.add_option("--frames", options.frames, "Headless: number of frames to run")->check(CLI::NonNegativeNumber);
        // Both only mean something to the headless runner; the window would silently leave them out.
        cli.add_option("--screenshot", options.screenshotDir,
                       "Headless: write a PNG of each page and popup reached to this folder")
            ->check(NotEmpty("a folder"))
            ->needs(headless);
        auto* autoplay =
            cli.add_flag("--autoplay", options.autoplay, "Headless: let a simple bot play stages")->needs(headless);
        // The range starts at 1 because 0 in the field stands for an option not given. Needing
        // --autoplay brings in --headless as well, since that flag needs it.
        cli.add_option("--stages", options.stages, "Headless autoplay: number of stages the bot plays (default 3)")
            ->check(CLI::Range(1, 100000000))
            ->needs(autoplay);
        cli.add_flag("--every-frame", options.everyFrame,
                     "Headless: step every frame (the bot otherwise passes over the frames in which nothing happens)")
            ->needs(headless);
        cli.add_option("--lang", options.language, "Language of the texts (a string-table name such as EN or KO)");
        cli.add_option("--ui-scale", uiScaleText,
                       "Interface scale for this run, 100% to 300% (\"2\", \"250\" or \"250%\"); the settings keep "
                       "the player's own");
        cli.add_option("--screenshot-size", screenshotSizeText,
                       "Headless: the window size the pictures show, WIDTHxHEIGHT in pixels (default 720x1280)")
            ->needs(headless);
    }
};

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, int& exitCode) {
    Parser parser;
    try {
        parser.cli.parse(argc, argv);
        if (!parser.seedText.empty()) {
            size_t used = 0;
            // Base 0 lets a prefix choose the base: "0x10" gives 16. For "12ab" the conversion
            // stops with used at 2, short of the 4 characters, and the value is refused.
            const unsigned long long seed = std::stoull(parser.seedText, &used, 0);
            if (used != parser.seedText.size()) throw CLI::ValidationError("--seed", "not a whole number");
            parser.options.seed = seed;
        }
        if (!parser.uiScaleText.empty()) {
            parser.options.uiScalePercent = Engine::DisplaySettings::ParseScale(parser.uiScaleText);
            if (!parser.options.uiScalePercent)
                throw CLI::ValidationError("--ui-scale", "\"" + parser.uiScaleText + "\" is no scale from 100% to 300%");
        }
        if (!parser.screenshotSizeText.empty()) {
            int width = 0, height = 0;
            char tail = 0;
            // The trailing %c catches leftovers: "720x1280" fills two fields and passes,
            // "720x1280px" fills three and "720" one, so both are refused.
            if (std::sscanf(parser.screenshotSizeText.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 90 ||
                height < 160 || width > 8192 || height > 8192)
                throw CLI::ValidationError("--screenshot-size",
                                           "\"" + parser.screenshotSizeText + "\" is no size from 90x160 to 8192x8192");
            parser.options.screenshotWidth = width;
            parser.options.screenshotHeight = height;
        }
        // The server's configuration and clock, unless given on their own.
        if (auto& server = parser.options.server) {
            while (server->size() > 1 && server->back() == '/') server->pop_back();
            // A server ending in "/" would otherwise give "//v1/config". A configuration named on
            // the command line wins over the server's.
            if (!parser.options.config) parser.options.config = *server + "/v1/config";
            if (parser.options.timeEndpoint == "local") parser.options.timeEndpoint = *server + "/v1/time";
        }
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error and returns the code, 0 for help. This handler must come
        // first: ParseError is also a std::exception and would be reported as a bad seed below.
        exitCode = parser.cli.exit(e);
        return std::nullopt;
    } catch (const std::exception&) {
        // stoull throws when the text has no digits, as in "abc", or the number is too large.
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
