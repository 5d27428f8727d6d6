/*
 * Checks the command line parser through its three outcomes: options with exit code 0, no options
 * with a code other than 0 and a message on standard error, and no options with code 0 for the
 * help. The tests go through a local Parse that builds the argument array, and read both the
 * returned options and the exit code, since neither tells the outcome alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/LaunchOptions.h"

namespace {

std::optional<App::LaunchOptions> Parse(std::vector<const char*> args, int& exitCode) {
    // The first argument of a program is its own name, so the options under test start at the
    // second; args is a copy, and the caller's list stays as it was.
    args.insert(args.begin(), "diceworlds");
    return App::LaunchOptions::Parse(static_cast<int>(args.size()), args.data(), exitCode);
}

TEST(LaunchOptionsTest, DefaultsAreTheEmbeddedOnes) {
    // Starting at -1 shows that a 0 afterwards was written by the parser.
    int exitCode = -1;
    auto options = Parse({}, exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(options->timeEndpoint, "local");
    EXPECT_FALSE(options->config);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->seed);
    EXPECT_FALSE(options->everyFrame);
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
    int exitCode = -1;
    auto options = Parse({"--data-dir", "/tmp/dw", "--config", "cfg.json", "--time-endpoint", "http://127.0.0.1:9/t",
                          "--seed", "0x2A", "--headless", "--frames", "120", "--screenshot", "shots", "--autoplay",
                          "--every-frame", "--lang", "KO", "--ui-scale", "2.5", "--screenshot-size", "180x320"},
                         exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(*options->dataDir, "/tmp/dw");
    EXPECT_EQ(*options->config, "cfg.json");
    EXPECT_EQ(options->timeEndpoint, "http://127.0.0.1:9/t");
    // The seed was given as 0x2A, so hexadecimal is read too: 2 * 16 + 10 = 42.
    EXPECT_EQ(*options->seed, 42u);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(*options->screenshotDir, "shots");
    EXPECT_TRUE(options->autoplay);
    EXPECT_TRUE(options->everyFrame);
    EXPECT_EQ(*options->language, "KO");
    // The scale is given as a factor and kept as a whole percentage: 2.5 becomes 250.
    EXPECT_EQ(*options->uiScalePercent, 250);
    EXPECT_EQ(options->screenshotWidth, 180);
    EXPECT_EQ(options->screenshotHeight, 320);
}

TEST(LaunchOptionsTest, AServerGivesTheConfigurationAndTheClockUnlessTheyAreGiven) {
    int exitCode = -1;
    auto options = Parse({"--server", "http://127.0.0.1:8480/"}, exitCode);
    ASSERT_TRUE(options);
    // The closing slash is dropped, so the paths added below do not get a double one.
    EXPECT_EQ(*options->server, "http://127.0.0.1:8480");
    EXPECT_EQ(*options->config, "http://127.0.0.1:8480/v1/config");
    EXPECT_EQ(options->timeEndpoint, "http://127.0.0.1:8480/v1/time");

    options = Parse({"--server", "http://127.0.0.1:8480", "--config", "cfg.json", "--time-endpoint", "local"}, exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(*options->config, "cfg.json");
    EXPECT_EQ(options->timeEndpoint, "http://127.0.0.1:8480/v1/time")
        << "\"local\" is the default, so a server's clock takes its place";
}

TEST(LaunchOptionsTest, RejectsBadInputWithAnExitCode) {
    // Some rows hold a bad value, others an option without the one it needs: "--autoplay" is
    // refused alone but accepted with "--headless" above. The test asks for a refusal, not for a
    // particular reason.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "-3"},     {"--seed", "twelve"},          {"--no-such-flag"},
        {"--data-dir", ""},     {"--autoplay"},                {"--screenshot", "shots"},
        {"--screenshot", "shots", "--autoplay"},               {"--headless", "--screenshot", ""},
        {"--ui-scale", "4"},    {"--ui-scale", "50%"},         {"--ui-scale", "big"},
        {"--screenshot-size", "200x300"},                      {"--headless", "--screenshot-size", "720"},
        {"--headless", "--screenshot-size", "10x10"},
        {"--server", "127.0.0.1:8480"},                        {"--server", ""},
        {"--every-frame"},      {"--headless", "--autoplay", "--stages", "0"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + std::string(args.size() > 1 ? std::string(" ") + args[1] : ""));
        // Starts at 0, the code of success, so the check below fails if a refusal leaves it
        // untouched.
        int exitCode = 0;
        // Captured anew for each row, so a message from an earlier row cannot pass for this one.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(args, exitCode));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(exitCode, 0);
        EXPECT_FALSE(said.empty()) << "the refusal says why";
    }
}

TEST(LaunchOptionsTest, HelpNamesTheDataFolder) {
    int exitCode = -1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Parse({"--help"}, exitCode));
    // The printed help is caught only to keep it out of the test output; the wording is checked on
    // HelpText.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(App::LaunchOptions::HelpText().find("diceworlds"), std::string::npos);
    EXPECT_NE(App::LaunchOptions::HelpText().find("--data-dir"), std::string::npos);
    EXPECT_NE(App::LaunchOptions::HelpText().find("The log is written to standard error"), std::string::npos);
    EXPECT_EQ(App::LaunchOptions::HelpText().find("logs)"), std::string::npos) << "logs are not kept in the folder";
}

}  // namespace
