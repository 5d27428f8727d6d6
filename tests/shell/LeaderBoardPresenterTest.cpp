/*
 * Plays the ranking popup through a whole headless game. Scores are written with static
 * LeaderBoardUtils calls, buttons are clicked by their scene paths, and the popup's visibility and
 * row texts are read back through the fixture's helpers. After a click the game runs for one
 * second before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "engine/GameObject.h"
#include "render/Motion.h"
#include "services/LeaderBoardUtils.h"
#include "shell/LeaderBoardPresenter.h"

namespace {

class LeaderBoardPresenterTest : public ::testing::Test {
protected:
    LeaderBoardPresenterTest() : game(SeededSetup()) {}
    static App::HeadlessGame::Setup SeededSetup() {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 5;
        return setup;
    }
    bool Shown() {
        // The result of Find is used unchecked, so the popup's object must exist even while it is
        // closed; one without a Motion counts as not shown.
        auto* motion = game.Find("LeaderBoardPopup")->GetComponent<Render::Motion>();
        return motion && !motion->IsHidden();
    }
    std::string Row(int world, const char* part) {
        return game.Text("LeaderBoardPopup/Card/Row" + std::to_string(world) + "/" + part + "/Text");
    }

    App::HeadlessGame game;
};

TEST_F(LeaderBoardPresenterTest, TheRankingButtonShowsEachWorldsBestScoreAsItIsNow) {
    ASSERT_TRUE(game.StartUp());
    game.core().appState->SetCurrentPage(App::PageType::STAGE_SELECT);
    game.RunFor(1.0);
    App::LeaderBoardUtils::UpdateWorldBoardScore(0, 4);
    App::LeaderBoardUtils::UpdateWorldBoardScore(2, 1);
    EXPECT_FALSE(Shown());

    ASSERT_TRUE(game.Click("StageSelectPage/Worlds/LeaderBoardButton"));
    game.RunFor(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Row(0, "Name"), "Clover Fields");
    EXPECT_EQ(Row(0, "Score"), "Stages cleared: 4");
    // World 1 was given no score above, so its row holds a sentence instead of a count of 0.
    EXPECT_EQ(Row(1, "Score"), "No stage cleared yet");
    EXPECT_EQ(Row(2, "Score"), "Stages cleared: 1");

    ASSERT_TRUE(game.Click("LeaderBoardPopup/Card/CloseButton"));
    game.RunFor(1.0);
    EXPECT_FALSE(Shown());

    // A better score since shows the next time the screen opens.
    App::LeaderBoardUtils::UpdateWorldBoardScore(1, 2);
    ASSERT_TRUE(game.Click("StageSelectPage/Worlds/LeaderBoardButton"));
    game.RunFor(1.0);
    EXPECT_EQ(Row(1, "Score"), "Stages cleared: 2");
    ASSERT_TRUE(game.Click("LeaderBoardPopup/Shade"));
    game.RunFor(1.0);
    EXPECT_FALSE(Shown());
}

}  // namespace
