/*
 * Tests the defeat popup alone, then the rules its retry button shares with the victory popup's
 * next button. Activating the popup object opens it and deactivating it closes it, while the loop
 * supplies the time for its delayed appearance. Both stage entry buttons need a heart and work
 * only while the app is on the battle page. Results are read from the user state, the app state
 * and the recorded events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ResultPopupScene.h"
#include "core/InGameState.h"
#include "persistence/GameSaveManager.h"
#include "stage/model/InGameUserModel.h"

namespace {

using BattleTest::ResultPopupScene;

TEST(DefeatPopupPresenterTest, OpensWithItsTextsAndAppearsAfterTheDelay) {
    ResultPopupScene f;
    // Switched off by hand so that the later check proves the popup itself turns the background
    // on.
    f.defeat->background->SetActive(false);
    f.defeatObject->SetActive(true);
    EXPECT_EQ(ResultPopupScene::Text(*f.defeatObject, "Title"), "Defeat");
    EXPECT_EQ(ResultPopupScene::Text(*f.defeatObject, "BackText"), "Back");
    EXPECT_EQ(ResultPopupScene::Text(*f.defeatObject, "RetryText"), "Retry");
    // The two waits bracket the delay: nothing at 2.4 seconds, shown by 2.6.
    f.loop.RunFor(2.4);
    EXPECT_FALSE(f.defeat->animator->GetBool("Active"));
    f.loop.RunFor(0.2);
    EXPECT_TRUE(f.defeat->animator->GetBool("Active"));
    EXPECT_TRUE(f.defeat->background->activeSelf());
    // Closing resets the animator flag and the background, so the next opening starts hidden
    // again.
    f.defeatObject->SetActive(false);
    EXPECT_FALSE(f.defeat->animator->GetBool("Active"));
    EXPECT_FALSE(f.defeat->background->activeSelf());
}

TEST(DefeatPopupPresenterTest, RetryPlaysTheSameStageForAnotherHeart) {
    ResultPopupScene f;
    f.defeatObject->SetActive(true);
    App::GameSaveManager::ClearIssuedWrites();
    ASSERT_TRUE(ResultPopupScene::ButtonOf(*f.defeatObject, "RetryButton").Click());
    // A repeated tap must not pay twice: from two hearts exactly one is left, and the try count is
    // 1.
    ResultPopupScene::ButtonOf(*f.defeatObject, "RetryButton").Click();
    EXPECT_EQ(f.appState->CurrentPage(), App::PageType::INGMAE_BOARD);
    EXPECT_EQ(f.userState->Heart(), 1);
    EXPECT_EQ(f.userState->TryCount().at(0), 1);
    // The stage count stays at 4, so the retry enters the stage that was just lost.
    EXPECT_EQ(f.userState->StageCountList().at(0), 4);
    EXPECT_EQ(f.hero->Stage(), 4);
    // No click event for a retry: only the stage entry is reported.
    ASSERT_EQ(f.EventNames(), std::vector<std::string>{"enter_game_event"});
}

TEST(DefeatPopupPresenterTest, BackGoesToStageSelectWithoutAClickEvent) {
    ResultPopupScene f;
    f.defeatObject->SetActive(true);
    ASSERT_TRUE(ResultPopupScene::ButtonOf(*f.defeatObject, "BackButton").Click());
    EXPECT_EQ(f.appState->CurrentPage(), App::PageType::STAGE_SELECT);
    EXPECT_EQ(f.EventNames(), std::vector<std::string>{"enter_main_event"});
}

// Runs the same refusal through both popups: the page, the hearts and the try count stay as they
// were, and just the heart popup opens.
TEST(ResultPopupStageEntryTest, WithoutHeartsTheHeartPopupOpensAndNothingIsSpent) {
    struct Case {
        const char* name;
        bool victory;
    } cases[] = {{"next stage after a victory", true}, {"retry after a defeat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultPopupScene f;
        f.userState->SetHeart(0);
        // Left-over data from an earlier popup, planted to prove that opening the heart popup
        // clears it.
        f.appState->SetPopupData(std::string("stale"));
        Engine::GameObject& popup = c.victory ? *f.victoryObject : *f.defeatObject;
        popup.SetActive(true);
        // Forgets the writes of the setup, so the empty list below speaks for the click alone.
        App::GameSaveManager::ClearIssuedWrites();
        ASSERT_TRUE(ResultPopupScene::ButtonOf(popup, c.victory ? "NextButton" : "RetryButton").Click());

        EXPECT_EQ(f.appState->CurrentPopup(), App::MiniPopupType::HEART);
        EXPECT_FALSE(f.appState->PopupData().has_value());
        EXPECT_EQ(f.appState->CurrentPage(), App::PageType::INGAME_BATTLE);
        EXPECT_EQ(f.userState->Heart(), 0);
        EXPECT_EQ(f.userState->TryCount().at(0), 0);
        EXPECT_TRUE(App::GameSaveManager::IssuedWrites().empty());
        // An assertion rather than an expectation, because the next line reads the first event and
        // would be out of range without it.
        ASSERT_EQ(f.EventNames(), std::vector<std::string>{"open_mini_event(HEART)"});
        EXPECT_EQ(std::get<std::string>(f.analytics->events[0].parameters.at(0).second), "HEART");
    }
}

TEST(ResultPopupStageEntryTest, ButtonsDoNothingOnceTheBattlePageIsLeft) {
    ResultPopupScene f;
    f.victoryObject->SetActive(true);
    f.defeatObject->SetActive(true);
    // The page changes while both popups are still active, so their buttons can still be clicked.
    f.appState->SetCurrentPage(App::PageType::STAGE_SELECT);
    for (const char* button : {"NextButton", "BackButton"})
        ResultPopupScene::ButtonOf(*f.victoryObject, button).Click();
    for (const char* button : {"RetryButton", "BackButton"})
        ResultPopupScene::ButtonOf(*f.defeatObject, button).Click();
    EXPECT_EQ(f.userState->Heart(), 2);
    EXPECT_EQ(f.appState->CurrentPage(), App::PageType::STAGE_SELECT);
    // Neither the direct page change nor any of the four clicks records an event.
    EXPECT_TRUE(f.analytics->events.empty());
}

}  // namespace
