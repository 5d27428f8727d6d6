/*
 * Runs the headless game on its bundled configuration and checks loading, one played stage and the
 * choice of language. The tests build a game from a fixed seed and call LoadConfiguration before
 * they read any model or play. HeadlessDemo::PlayStage then plays a stage, returning counts and
 * writing a log that two runs can be compared by. Where log lines matter, the capture is made
 * before the game.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessDemo.h"
#include "app/HeadlessGame.h"
#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppPreSetupState.h"
#include "core/InGameState.h"
#include "engine/Log.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace {

App::HeadlessGame::Setup SeededSetup(uint64_t seed) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = seed;
    return setup;
}

TEST(HeadlessStageScenarioTest, BundledConfigurationLoadsIntoTheRealScene) {
    Engine::LogCapture capture;
    App::HeadlessGame game(SeededSetup(1));
    ASSERT_TRUE(game.LoadConfiguration());
    EXPECT_GE(App::WorldSettingModel::Instance()->GetWorldCount(), 3);
    EXPECT_TRUE(game.core().appPreSetupState->isRemoteConfigReady.Value());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(capture.Texts(Engine::LogLevel::ERROR).empty()) << capture.Texts(Engine::LogLevel::ERROR).front();
}

TEST(HeadlessStageScenarioTest, WorldZeroStageIsRolledPlacedAndPaidWithOneNotificationPerFrame) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Engine::LogCapture capture;
        App::HeadlessGame game(SeededSetup(seed));
        ASSERT_TRUE(game.LoadConfiguration());
        // Has to be read after loading; entry 0 goes with world 0, which is played below.
        const int32_t baseRolls = Mirel_Utils::RemoteConfigAccess::GetValueFromList<int32_t>("BASE_ROLL_COUNT_LIST", 0);

        std::ostringstream out;
        const auto result = App::HeadlessDemo::PlayStage(game, 0, out);

        EXPECT_GE(result.rolls, baseRolls);  // extra rolls come from rewards
        EXPECT_GT(result.placements, 0);
        EXPECT_EQ(game.core().inGameState->InGameUser->RemainingCount(), 0);
        // Every placement changes several models, yet observers hear of it once, the frame after.
        EXPECT_GT(result.storeNotifications, 0);
        // Equal counts mean that no frame brought a second notification, however many models
        // changed in it.
        EXPECT_EQ(result.storeNotifications, result.framesWithChanges);
        // With 10 rolls and 8 placements, for example, at most 20 notifications are accepted.
        EXPECT_LE(result.storeNotifications, result.rolls + result.placements + 2);  // + entry and last frame
        EXPECT_NE(out.str().find("Ready for battle"), std::string::npos);
        EXPECT_TRUE(capture.Texts(Engine::LogLevel::ERROR).empty());
    }
}

TEST(HeadlessStageScenarioTest, SameSeedReplaysTheSameStage) {
    std::string first, second;
    // Both passes build a new game from the same seed, and the first game is gone before the
    // second starts.
    for (std::string* log : {&first, &second}) {
        App::HeadlessGame game(SeededSetup(77));
        ASSERT_TRUE(game.LoadConfiguration());
        std::ostringstream out;
        App::HeadlessDemo::PlayStage(game, 0, out);
        *log = out.str();
    }
    EXPECT_EQ(first, second);
}

TEST(HeadlessStageScenarioTest, LaunchLanguageIsChosenOnceTheTablesArrive) {
    // A language without texts falls back to EN with a warning; a known one is kept.
    struct Row {
        const char* asked;
        const char* shown;
        bool warned;
    } rows[] = {{"KO", "KO", false}, {"EN", "EN", false}, {"XX", "EN", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        Engine::LogCapture log;
        App::HeadlessGame::Setup setup = SeededSetup(4);
        setup.options.language = row.asked;
        App::HeadlessGame game(std::move(setup));
        ASSERT_TRUE(game.LoadConfiguration());
        // The selected table is read after two more frames, not straight after loading.
        game.Step(2);
        EXPECT_EQ(App::StringTableModel::SelectedTable(), row.shown);
        // Works both ways: the warning must appear for XX and must be absent for the other two.
        EXPECT_EQ(log.Contains(Engine::LogLevel::WARNING, "there are no texts in \"XX\""), row.warned);
    }
}

}  // namespace
