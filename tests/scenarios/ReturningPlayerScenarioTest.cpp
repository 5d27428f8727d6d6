/*
 * Checks what a player finds on coming back: the stage line after a win, and the stage and
 * language after a restart. The first test plays within one game; the others run a first start in
 * a block of its own, so that it is gone before a second one opens the same folder. StartedUp must
 * return true before the splash is clicked or saved values are compared. The stage line shows the
 * number of stages won plus one, so 0, 1 and 2 wins read as stages 1, 2 and 3.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/HeadlessGame.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "persistence/GameSaveManager.h"
#include "persistence/GlobalModelPresenter.h"
#include "persistence/SplashButtonPresenter.h"
#include "persistence/StartUpGame.h"
#include "platform/TempDirectory.h"
#include "scenarios/PlayedStage.h"

namespace {

// Scene path of the label that the tests read to see which stage comes next.
const std::string kStageLine = "StageSelectPage/Worlds/StageName";

// The saves are read and written on the database's own thread: start-up is waited for by the clock, a
// few frames at a time, never by a count of frames alone.
bool StartedUp(App::HeadlessGame& game) {
    // Twenty seconds is the limit for a start that hangs; a normal one returns as soon as it is
    // ready.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (game.StartUp(30)) return true;
        // A stop reason means start-up has given up, so the wait ends at once and does not run out
        // the clock.
        if (!game.startUpDriver()->StopReason().empty()) return false;
        // Gives the database thread real time to work; stepping frames alone could spin faster
        // than it answers.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

StartUpTest::Options OnDisk(const std::filesystem::path& folder) {
    StartUpTest::Options options;
    options.dataDir = folder;
    return options;
}

TEST(ReturningPlayerScenarioTest, TheStageLineShowsTheNextStageAfterAWinAndBack) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    EXPECT_EQ(play.game.Text(kStageLine), "Stage 1");

    ASSERT_TRUE(play.PlayOneStage());
    ASSERT_EQ(play.user().StageCountList().at(0), 1);
    ASSERT_TRUE(play.Click("VictoryPopup/Card/BackButton"));
    play.Settle();
    // Two settles make a full second, for the popup to close and the page to come back.
    play.Settle();
    ASSERT_EQ(play.app().CurrentPage(), App::PageType::STAGE_SELECT);
    EXPECT_EQ(play.app().FocusedWorld(), 0);
    EXPECT_EQ(play.game.Text(kStageLine), "Stage 2") << "the line follows the save, not the last swipe";
}

TEST(ReturningPlayerScenarioTest, TheStageLineShowsTheSavedStageAfterARestart) {
    TempDirectory folder;
    {
        StartUpTest::StartUpGame first(OnDisk(folder.Path()));
        ASSERT_TRUE(StartedUp(*first.game));
        auto& user = *first.game->core().userState;
        // Two wins in world 0 raise its count from 0 to 2, which the second start must show as
        // stage 3.
        user.UpdateStageCountList(0);
        user.UpdateStageCountList(0);
        App::GameSaveManager::UpdateUserStageCount();
        first.game->Step(2);  // the save is written out when the game goes
    }
    StartUpTest::StartUpGame second(OnDisk(folder.Path()));
    // A single frame, so the loading text is read while the start is still under way.
    second.game->Step();
    EXPECT_EQ(second.game->Text("SplashPage/LoadingText"), App::SplashButtonPresenter::TEXT_STARTING)
        << "a start under way asks the player to check nothing";
    ASSERT_TRUE(StartedUp(*second.game));
    ASSERT_TRUE(second.game->Click("SplashPage/SplashButton"));
    second.game->RunFor(2);
    ASSERT_EQ(second.game->core().appState->CurrentPage(), App::PageType::STAGE_SELECT);
    EXPECT_EQ(second.game->core().userState->StageCountList().at(0), 2);
    EXPECT_EQ(second.game->Text(kStageLine), "Stage 3");
}

// The language chosen in the settings is the language of the next start.
TEST(ReturningPlayerScenarioTest, TheChosenLanguageIsKeptAcrossARestart) {
    TempDirectory folder;
    {
        StartUpTest::StartUpGame first(OnDisk(folder.Path()));
        ASSERT_TRUE(StartedUp(*first.game));
        first.game->Step();
        EXPECT_EQ(first.game->Text("SplashPage/TouchToStart"), "Click or press Enter");
        ASSERT_TRUE(first.game->Click("SplashPage/SplashButton"));
        first.game->RunFor(2);
        // Makes sure the click below is a real change; otherwise KO after the restart would prove
        // nothing.
        ASSERT_EQ(App::StringTableModel::SelectedTable(), "EN");
        first.game->core().appState->SetCurrentPopup(App::MiniPopupType::SETTING);
        first.game->RunFor(0.5);
        ASSERT_TRUE(first.game->Click("SettingPopup/Card/Language/Ko"));
        first.game->Step();
        ASSERT_EQ(App::StringTableModel::SelectedTable(), "KO");
    }
    StartUpTest::StartUpGame second(OnDisk(folder.Path()));
    ASSERT_TRUE(StartedUp(*second.game));
    // Read before the splash is clicked: the language has to be back by the end of start-up, not
    // first on the stage page.
    EXPECT_EQ(App::StringTableModel::SelectedTable(), "KO");
    ASSERT_TRUE(second.game->Click("SplashPage/SplashButton"));
    second.game->RunFor(2);
    EXPECT_EQ(second.game->Text(kStageLine), "스테이지 1");
}

}  // namespace
