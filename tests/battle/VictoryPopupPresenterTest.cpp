/*
 * Opens the victory popup in a fresh test scene, drives its buttons and the scripted advert, and
 * checks what the player gets and what is reported. The popup starts when its object is set
 * active, so a test puts the diamonds, advert readiness or stage counts in place first. An advert
 * has two halves: a click on the button shows it, and Finish later gives its outcome, which is
 * when diamonds may be paid. Several tests click or finish twice, because a reward, a heart or a
 * page change must happen once per offer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ResultPopupScene.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "engine/Random.h"
#include "persistence/GameSaveManager.h"
#include "stage/model/InGameUserModel.h"

namespace {

using BattleTest::ResultPopupScene;

// The texts are there as soon as the object is active, while the animation waits about two and a
// half seconds: still off after 2.4, on after 2.6.
TEST(VictoryPopupPresenterTest, OpensWithTheOfferAndAppearsAfterTheDelay) {
    ResultPopupScene f;
    f.victoryObject->SetActive(true);
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "Title"), "Victory!");
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "CoinReward"), "+100 coins");
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "RewardActive/AdReward"), "Watch for diamonds");
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "RewardActive/AdButtonText"), "Watch");
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "BackText"), "Lobby");
    EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "NextText"), "Next");
    EXPECT_TRUE(f.victory->rewardActiveObj->activeSelf());
    EXPECT_FALSE(f.victory->rewardInactiveObj->activeSelf());

    // The background is switched off by hand so that finding it on later proves the delayed step
    // did it, not the state it was created with.
    f.victory->background->SetActive(false);
    f.loop.RunFor(2.4);
    EXPECT_FALSE(f.victory->animator->GetBool("Active"));
    EXPECT_FALSE(f.victory->background->activeSelf());
    f.loop.RunFor(0.2);
    EXPECT_TRUE(f.victory->animator->GetBool("Active"));
    EXPECT_TRUE(f.victory->background->activeSelf());

    // Closing must undo what the delay switched on, or a second opening would start with the popup
    // already showing.
    f.victoryObject->SetActive(false);
    EXPECT_FALSE(f.victory->animator->GetBool("Active"));
    EXPECT_FALSE(f.victory->background->activeSelf());
}

// Readiness is changed in both directions while the popup stays open. One frame is enough for the
// button to follow, so the state is not just read once at opening.
TEST(VictoryPopupPresenterTest, AdButtonFollowsAdvertReadiness) {
    ResultPopupScene f;
    f.ads->ready = false;
    f.victoryObject->SetActive(true);
    EXPECT_FALSE(f.victory->adButton->interactable);
    f.ads->ready = true;
    f.loop.Step();
    EXPECT_TRUE(f.victory->adButton->interactable);
    f.ads->ready = false;
    f.loop.Step();
    EXPECT_FALSE(f.victory->adButton->interactable);
}

TEST(VictoryPopupPresenterTest, WatchedAdvertPaysADrawnDiamondBonusOnce) {
    // Weight 0 for zero diamonds: a watched advert always pays 1 to 3.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ResultPopupScene f;
        // The draw uses the scene's random source, so seeding it before the click makes a failing
        // seed repeatable. Twelve seeds try the range with different draws.
        f.scene.random().Seed(seed);
        f.userState->SetDiamond(10);
        f.victoryObject->SetActive(true);
        ASSERT_TRUE(f.victory->adButton->Click());
        // A second tap while the advert runs shows no second advert.
        f.victory->adButton->Click();
        EXPECT_EQ(f.ads->shown, 1);
        f.ads->Finish(true);
        // The bonus is taken as the difference from the 10 diamonds set above. A draw of 2 leaves
        // 12, gives paid = 2 and must read "+2 diamonds".
        const int64_t paid = f.userState->Diamond() - 10;
        EXPECT_GE(paid, 1);
        EXPECT_LE(paid, 3);
        // GCC 12 warns falsely that the string concatenation below overlaps itself (-Wrestrict, GCC bug 105329).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        EXPECT_EQ(ResultPopupScene::Text(*f.victoryObject, "RewardInactive/DiamondReward"),
                  "+" + std::to_string(paid) + " diamonds");
#pragma GCC diagnostic pop
        EXPECT_FALSE(f.victory->rewardActiveObj->activeSelf());
        EXPECT_TRUE(f.victory->rewardInactiveObj->activeSelf());
        // Later outcomes belong to other requests.
        f.ads->Finish(true);
        // The balance still holds one bonus after a second successful outcome, so the request is
        // used up by the first.
        EXPECT_EQ(f.userState->Diamond(), 10 + paid);
    }
}

// A refused or broken-off advert must leave the popup as it was, with the button usable again.
TEST(VictoryPopupPresenterTest, SkippedAdvertPaysNothingAndKeepsTheOffer) {
    ResultPopupScene f;
    f.userState->SetDiamond(10);
    f.victoryObject->SetActive(true);
    ASSERT_TRUE(f.victory->adButton->Click());
    f.ads->Finish(false);
    EXPECT_EQ(f.userState->Diamond(), 10);
    EXPECT_TRUE(f.victory->rewardActiveObj->activeSelf());
    EXPECT_FALSE(f.victory->rewardInactiveObj->activeSelf());

    // The offer stays: the next watched advert pays, once.
    ASSERT_TRUE(f.victory->adButton->Click());
    // The count of two shows that the failed attempt released the button. If the guard against
    // double taps stayed set, the second click would show nothing.
    EXPECT_EQ(f.ads->shown, 2);
    f.ads->Finish(true);
    EXPECT_GT(f.userState->Diamond(), 10);
    EXPECT_TRUE(f.victory->rewardInactiveObj->activeSelf());
}

// The outcome can arrive when the popup is no longer there to show it. The request then ends with
// the popup, and the balance stays at 10 even though the advert was watched.
TEST(VictoryPopupPresenterTest, AdvertEndingAfterThePopupClosedPaysNothing) {
    ResultPopupScene f;
    f.userState->SetDiamond(10);
    f.victoryObject->SetActive(true);
    ASSERT_TRUE(f.victory->adButton->Click());
    f.victoryObject->SetActive(false);
    f.ads->Finish(true);
    EXPECT_EQ(f.userState->Diamond(), 10);
}

// Follows one click through everything it changes: page, heart, try count, the hero's stage and
// world, the save and the analytics events.
TEST(VictoryPopupPresenterTest, NextStageEntersTheRaisedStageForAHeart) {
    ResultPopupScene f;
    f.userState->SetStageCountList({5, 0});  // as the victory left it
    f.victoryObject->SetActive(true);
    // Earlier set-up may have issued writes of its own. Clearing them here means the count below
    // covers the two taps alone.
    App::GameSaveManager::ClearIssuedWrites();
    ASSERT_TRUE(ResultPopupScene::ButtonOf(*f.victoryObject, "NextButton").Click());
    // A second tap before the page has changed spends nothing more.
    ResultPopupScene::ButtonOf(*f.victoryObject, "NextButton").Click();

    EXPECT_EQ(f.appState->CurrentPage(), App::PageType::INGMAE_BOARD);
    // One heart is left of the two the scene starts with. A second tap that got through would
    // leave none and raise the try count to 2.
    EXPECT_EQ(f.userState->Heart(), 1);
    EXPECT_EQ(f.userState->TryCount().at(0), 1);
    EXPECT_EQ(f.hero->Stage(), 5);
    EXPECT_EQ(f.hero->World(), 0);
    const auto writes = App::GameSaveManager::IssuedWrites();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "UpdateTryCount"), 1);
    // The exact list also proves that the second tap reported nothing. It is an ASSERT because the
    // lines below index both events and would read past the end if one were missing.
    ASSERT_EQ(f.EventNames(), (std::vector<std::string>{"click_button_event", "enter_game_event"}));
    EXPECT_EQ(std::get<std::string>(f.analytics->events[0].parameters.at(0).second), "NEXT_STAGE");
    EXPECT_EQ(f.analytics->events[1].parameters.at(1).first, "stage");
    EXPECT_EQ(std::get<int64_t>(f.analytics->events[1].parameters.at(1).second), 5);
}

// Going back costs no heart, so both are still there, and the double tap gives one click event and
// one page event.
TEST(VictoryPopupPresenterTest, BackGoesToStageSelectReportingTheClick) {
    ResultPopupScene f;
    f.victoryObject->SetActive(true);
    ASSERT_TRUE(ResultPopupScene::ButtonOf(*f.victoryObject, "BackButton").Click());
    ResultPopupScene::ButtonOf(*f.victoryObject, "BackButton").Click();
    EXPECT_EQ(f.appState->CurrentPage(), App::PageType::STAGE_SELECT);
    EXPECT_EQ(f.userState->Heart(), 2);
    ASSERT_EQ(f.EventNames(), (std::vector<std::string>{"click_button_event", "enter_main_event"}));
    EXPECT_EQ(std::get<std::string>(f.analytics->events[0].parameters.at(0).second), "BACK_TO_MAIN");
}

}  // namespace
