#include <gtest/gtest.h>

#include <functional>

#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/Scene.h"
#include "persistence/StartUpGame.h"
#include "scenarios/PlayedStage.h"
#include "services/RatingManager.h"

namespace {

using App::MiniPopupType;
using App::PageType;

// Every button of the stage-select page is drawn where nothing covers it: a tap on its middle opens what
// it names (the artifacts button once lay over the shop and the rankings, which no tap could reach).
TEST(PopupInputScenarioTest, EveryStageSelectButtonTakesATapOnItsMiddle) {
    struct Case {
        const char* button;
        std::function<bool(ScenarioTest::PlayedStage&)> opened;
    };
    const Case cases[] = {
        {"StageSelectPage/ShopButton", [](auto& play) { return play.app().CurrentPage() == PageType::SHOP; }},
        {"StageSelectPage/InventoryButton",
         [](auto& play) { return play.app().CurrentPage() == PageType::INVENTORY; }},
        {"StageSelectPage/Worlds/LeaderBoardButton", [](auto& play) { return play.PopupShown("LeaderBoardPopup"); }},
        {"StageSelectPage/DailyRaceButton", [](auto& play) { return play.PopupShown("DailyRacePopup"); }},
        {"StageSelectPage/Status/Setting", [](auto& play) { return play.PopupShown("SettingPopup"); }},
        {"StageSelectPage/Worlds/EnterButton",
         [](auto& play) { return play.app().CurrentPage() == PageType::INGMAE_BOARD; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ScenarioTest::PlayedStage play(5);
        ASSERT_TRUE(play.Start());
        EXPECT_TRUE(play.Tap(c.button));
        play.Settle();
        EXPECT_TRUE(c.opened(play));
    }
}

// A first victory asks for a rating: the request waits for the stage-select page, then owns the input.
TEST(PopupInputScenarioTest, TheRatingRequestWaitsForACalmScreenAndOwnsTheInput) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    ASSERT_TRUE(play.PlayOneStage());
    EXPECT_TRUE(play.game.scene().preferences().HasKey(App::RatingManager::LAST_REQUEST_KEY)) << "asked on the win";
    play.Settle();
    EXPECT_FALSE(play.PopupShown("RatingDialog")) << "not over the result popup";

    const int32_t hearts = play.user().Heart();
    for (int i = 0; i < 5; ++i) play.Press("Space");
    play.Settle();
    EXPECT_EQ(play.user().Heart(), hearts) << "mashing Space does not start the next stage";
    EXPECT_TRUE(play.PopupShown("VictoryPopup"));

    EXPECT_TRUE(play.Press("Escape")) << "Escape backs out of the result popup";
    play.game.RunFor(1.5);
    ASSERT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
    ASSERT_TRUE(play.PopupShown("RatingDialog")) << "shown once the stage-select page is calm";

    // Nothing below the dialog reacts to the keys.
    play.Press("Space");
    play.Press("Return");
    play.Press("Right");
    play.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(play.app().FocusedWorld(), 0);
    EXPECT_EQ(play.user().Heart(), hearts);
    EXPECT_TRUE(play.PopupShown("RatingDialog"));

    EXPECT_TRUE(play.Press("Escape")) << "Escape puts the request off";
    play.Settle();
    EXPECT_FALSE(play.PopupShown("RatingDialog"));
    play.game.RunFor(2);
    EXPECT_FALSE(play.PopupShown("RatingDialog")) << "one request shows once";

    // Entering spends a heart: the first Enter shows the ring on the Play button, the second enters.
    ASSERT_TRUE(play.Press("Return"));
    play.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
    ASSERT_TRUE(play.Press("Return"));
    play.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD) << "the page takes the keys again";
}

TEST(PopupInputScenarioTest, APopupAboveThePageSwallowsKeysAndTapsAndEscapeClosesIt) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    const int32_t hearts = play.user().Heart();
    // Set through the app state, so the test does not depend on a button that opens the settings.
    play.app().SetCurrentPopup(MiniPopupType::SETTING);
    play.Settle();
    ASSERT_TRUE(play.PopupShown("SettingPopup"));

    play.Press("Return");
    play.Press("Space");
    play.Press("Right");
    play.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(play.app().FocusedWorld(), 0);
    EXPECT_EQ(play.user().Heart(), hearts);

    EXPECT_TRUE(play.Press("Escape"));
    play.Settle();
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
    EXPECT_FALSE(play.PopupShown("SettingPopup"));

    // A tap where the enter button shows through the shade closes the popup and enters nothing.
    play.app().SetCurrentPopup(MiniPopupType::SETTING);
    play.Settle();
    // Tap goes to whatever is drawn on top at the button's centre, while Click would address the
    // button by its path and miss the point of the test.
    EXPECT_TRUE(play.Tap("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
    EXPECT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(play.user().Heart(), hearts);
}

TEST(PopupInputScenarioTest, SpaceOnADefeatDoesNotRetry) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    play.Settle();
    for (int guard = 0; play.stage().InGameUser->RemainingCount() > 0 && guard < 50; ++guard) {
        play.Press("Space");  // rolls without placing: a hero without attack loses
        play.Settle();
    }
    ASSERT_FALSE(play.FightAndSkip());
    ASSERT_TRUE(play.PopupShown("DefeatPopup"));
    const int32_t hearts = play.user().Heart();
    const auto tries = play.user().TryCount();
    for (int i = 0; i < 5; ++i) play.Press("Space");
    play.Settle();
    EXPECT_EQ(play.user().Heart(), hearts);
    EXPECT_EQ(play.user().TryCount(), tries);
    EXPECT_TRUE(play.PopupShown("DefeatPopup"));

    // Enter alone never retries: the focus rests on the way back, and the retry is chosen with an arrow.
    play.Press("Return");
    play.Settle();
    EXPECT_EQ(play.user().Heart(), hearts);
    for (const char* key : {"Right", "Left", "Down", "Up"}) {
        auto* focused = play.focus.Focused();
        if (focused && focused->name() == "RetryButton") break;
        play.Press(key);
    }
    ASSERT_TRUE(play.focus.Focused());
    ASSERT_EQ(play.focus.Focused()->Path(), "DefeatPopup/Card/RetryButton");
    EXPECT_TRUE(play.Press("Return")) << "Enter on the focused retry is the deliberate retry";
    play.Settle();
    EXPECT_EQ(play.user().Heart(), hearts - 1);
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD);
}

// Nobody signed in on this computer: the login panel offers the guest, and says why Google is not there.
TEST(PopupInputScenarioTest, TheLoginPanelExplainsTheMissingGoogleSignIn) {
    StartUpTest::Options options;
    options.signedIn = false;
    StartUpTest::StartUpGame start(options);
    start.driver().Begin();
    // The panel comes up some frames into start-up, so the test steps until it has been shown and
    // does not count on a fixed frame.
    ASSERT_TRUE(start.game->StepUntil([&] { return start.panel.shown > 0; }));
    start.game->RunFor(1);
    EXPECT_FALSE(start.game->Click("LoginPanel/Card/GoogleButton")) << "greyed: it takes no click";
    EXPECT_EQ(start.game->Text("LoginPanel/Card/GoogleUnavailable"), "Google sign-in is not available on this computer.");
    EXPECT_TRUE(start.game->Click("LoginPanel/Card/GuestButton"));
}

}  // namespace
