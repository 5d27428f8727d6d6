#pragma once
// What the player (or a script) asked for on the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct LaunchOptions {
    std::optional<std::string> dataDir;       // saves, preferences, analytics, logs
    std::optional<std::string> config;        // a remote-configuration file or http(s) URL
    std::string timeEndpoint = "local";       // "local" (device clock) or an http(s) URL answering {"timestamp": s}
    std::optional<std::string> server;        // a diceworlds-server: configuration, clock and saves from there
    std::optional<uint64_t> seed;             // fixes every random draw, for replays
    bool headless = false;
    int frames = 0;                           // headless: frames to run (0: until the autoplay bot is done)
    std::optional<std::string> screenshotDir; // PNG of each page and popup reached
    bool autoplay = false;
    int stages = 0;                           // headless autoplay: stages the bot plays (0: its usual few)
    bool everyFrame = false;                  // headless: no time jumps (see HeadlessGame::Setup::timeJumps)
    std::optional<std::string> language;      // a string-table name, e.g. "EN", "KO"
    std::optional<int32_t> uiScalePercent;    // this run's interface scale, 100..300, not stored
    int screenshotWidth = 720;                // headless: the window size the pictures show
    int screenshotHeight = 1280;

    // Parses argv. Returns nothing and sets exitCode when the program should stop at once (--help,
    // a bad option); the message has been printed then.
    static std::optional<LaunchOptions> Parse(int argc, const char* const* argv, int& exitCode);
    // The --help text, which also names the user data directory in effect.
    static std::string HelpText();
};

}  // namespace App
