/*
 * Runs the game window with no display configured and expects exit code 1 and a message that names
 * the way out.
 */
#include "app/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/TempDirectory.h"

namespace {

// A machine without any display: the window must not open unseen on a driver that draws nowhere.
TEST(GameWindowTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A video driver forced through this variable could make the window open without a display.
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDirectory data;
    // argv points into this string, so it has to stay alive while the options are parsed.
    const std::string dataDir = data.Path().string();
    const char* argv[] = {"diceworlds", "--data-dir", dataDir.c_str()};
    int exitCode = 0;
    auto options = App::LaunchOptions::Parse(3, argv, exitCode);
    ASSERT_TRUE(options);

    std::ostringstream out;
    EXPECT_EQ(App::GameWindow::Run(*options, out), 1);
    EXPECT_NE(out.str().find("No display was found"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("--headless"), std::string::npos) << out.str();
}

}  // namespace
