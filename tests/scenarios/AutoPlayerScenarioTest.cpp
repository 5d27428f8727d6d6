#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/TempDirectory.h"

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

// With the last heart spent, the tap on Next opens the heart popup instead of a stage: the battle counts
// once, and the bot stops there rather than tapping Next again and again.
TEST(AutoPlayerScenarioTest, TheLastHeartsBattleCountsOnceAndTheBotStopsWithoutHearts) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = 7;
    App::HeadlessGame game(std::move(setup));
    ASSERT_TRUE(game.StartUp());
    game.core().userState->SetHeart(1);

    std::ostringstream out;
    App::AutoPlayer bot(game, out);
    const auto result = bot.Play(5, 60 * 60 * 5);

    EXPECT_TRUE(result.outOfHearts) << out.str();
    EXPECT_EQ(result.stagesPlayed, 1) << out.str();
    EXPECT_EQ(result.victories + result.defeats, 1);
    EXPECT_EQ(game.core().userState->StageCountList().at(0), result.victories);
    EXPECT_EQ(game.core().userState->Heart(), 0);
}

// A player's first stage, as the analytics file beside the saves tells it: the main page reached, the
// stage entered, the battle started with both fighters and won, the next stage taken.
TEST(AutoPlayerScenarioTest, TheAnalyticsFileTellsTheStageInOrder) {
    TempDirectory data;
    {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 7;
        setup.dataDir = data.Path();
        App::HeadlessGame game(std::move(setup));
        ASSERT_TRUE(game.StartUp());
        std::ostringstream out;
        App::AutoPlayer bot(game, out);
        ASSERT_EQ(bot.Play(1, 60 * 60 * 5).victories, 1) << out.str();
    }

    std::vector<nlohmann::json> events;
    std::ifstream file(data.Path() / Platform::JsonLinesAnalyticsSink::DEFAULT_FILE_NAME);
    for (std::string line; std::getline(file, line);) events.push_back(nlohmann::json::parse(line));
    const auto find = [&](const std::string& name, size_t from) {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i]["event"] == name) return i;
        return events.size();
    };
    const size_t main = find("enter_main_event", 0);
    const size_t enter = find("enter_game_event", main);
    const size_t battle = find("enter_battle_event", enter);
    const size_t victory = find("victory_game_event", battle);
    const size_t next = find("click_button_event", victory);
    ASSERT_LT(next, events.size()) << "the events, in order: main, game, battle, victory, next stage";

    EXPECT_EQ(events[enter]["parameters"]["world"], events[victory]["parameters"]["world"]);
    EXPECT_EQ(events[enter]["parameters"]["stage"], events[victory]["parameters"]["stage"]);
    EXPECT_GT(events[battle]["parameters"]["hero_status_hp"].get<double>(), 0);
    EXPECT_GT(events[battle]["parameters"]["villain_status_attack"].get<int64_t>(), 0);
    EXPECT_EQ(events[next]["parameters"]["button_type"], "NEXT_STAGE");
}

}  // namespace
