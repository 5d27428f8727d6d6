#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/Log.h"

namespace {

// The whole game from the splash page on, through nothing but the clicks a player makes: start-up,
// guest sign-in, stage select, boards, battles and the result popups, with every screen on the way.
TEST(AutoPlayerScenarioTest, PlaysStagesFromTheSplashThroughEveryScreen) {
    Engine::LogCapture log;
    App::HeadlessGame::Setup setup;
    setup.options.seed = 7;
    App::HeadlessGame game(std::move(setup));
    ASSERT_TRUE(game.StartUp());

    std::ostringstream out;
    App::AutoPlayer bot(game, out);
    bot.showEveryScreen = true;
    const auto result = bot.Play(3, 60 * 60 * 5);

    EXPECT_EQ(result.stagesPlayed, 3) << out.str();
    EXPECT_EQ(result.defeats, 1) << "the second battle is given up";
    EXPECT_EQ(result.victories, 2);
    EXPECT_EQ(game.core().userState->StageCountList().at(0), 2);
    EXPECT_NE(out.str().find("open the settings"), std::string::npos);
    // The battle's playback writes one diagnostic line per attack to the error log; nothing else may.
    for (const std::string& line : log.Texts(Engine::LogLevel::ERROR))
        EXPECT_NE(line.find(" | "), std::string::npos) << line;
}

}  // namespace
