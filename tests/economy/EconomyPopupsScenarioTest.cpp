// The heart popup and the item advertisement popup in the real scene, driven by clicks.

#include <memory>

#include <gtest/gtest.h>

#include "ScriptedAdService.h"
#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "platform/AdService.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"

namespace {

using App::MiniPopupType;

// Runs the configured game with two services replaced: an advert ends when the test says so, and
// the clock stands at a fixed time. Popups are opened through AppState or by a click, and objects
// are found by paths such as "HeartPopup/Card/Close", so renaming one in the scene breaks the test
// that names it.
class EconomyPopupsScenarioTest : public ::testing::Test {
protected:
    static App::HeadlessGame::Setup MakeSetup(std::shared_ptr<EconomyTest::ScriptedAdService> ads,
                                              std::shared_ptr<Platform::FixedClock> clock) {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 5;
        // Captured by value, so the setup shares ownership of both services while the test steers
        // the same objects.
        setup.configureServices = [ads, clock](Engine::Scene& scene) {
            scene.services().Set<Platform::AdService>(ads);
            scene.services().Set<Platform::Clock>(clock);
        };
        return setup;
    }

    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow,
    // hence SetUp.
    void SetUp() override { ASSERT_TRUE(game.LoadConfiguration()); }

    App::AppState& app() { return *game.core().appState; }
    App::UserState& user() { return *game.core().userState; }

    void Open(MiniPopupType popup) {
        app().SetCurrentPopup(popup);
        game.Step(30);
    }
    // Also serves to enter a stage again: it goes back to the stage selection with no popup open
    // and clicks in from there. A failed ASSERT ends this helper only, not the test that called
    // it.
    void EnterStage() {
        // The boards a loaded save would hold.
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPopup(MiniPopupType::NONE);
        app().SetCurrentPage(App::PageType::STAGE_SELECT);
        game.Step(30);
        ASSERT_TRUE(game.Click("StageSelectPage/Worlds/EnterButton"));
        game.Step(30);
        ASSERT_EQ(app().CurrentPage(), App::PageType::INGMAE_BOARD);
    }

    std::shared_ptr<EconomyTest::ScriptedAdService> ads = std::make_shared<EconomyTest::ScriptedAdService>();
    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(1700000000);
    // Has to stay below ads and clock: members are initialised in the order of their declaration,
    // and MakeSetup needs both.
    App::HeadlessGame game{MakeSetup(ads, clock)};
};

TEST_F(EconomyPopupsScenarioTest, HeartPopupCountsDownAndPaysAWatchedAdvert) {
    user().SetHeart(4);
    user().SetHeart(0);
    Open(MiniPopupType::HEART);
    EXPECT_EQ(game.Text("HeartPopup/Card/HeartCounter/Count"), "0");
    ASSERT_TRUE(game.Find("HeartPopup/Card/HeartCounter/Empty")->activeSelf());
    const std::string countdown = game.Text("HeartPopup/Card/Timer/Text");
    // Five characters with a colon in the middle are minutes and seconds; the "FULL" of a complete
    // set has only four.
    EXPECT_EQ(countdown.size(), 5u);
    EXPECT_EQ(countdown[2], ':');

    EXPECT_FALSE(game.Click("HeartPopup/Card/WatchAd"));
    ads->ready = true;
    // The click above was refused for want of an advert. A frame has to pass before the popup
    // takes up that one is ready.
    game.Step();
    ASSERT_TRUE(game.Click("HeartPopup/Card/WatchAd"));
    ads->Watch();
    game.Step(30);
    EXPECT_EQ(user().Heart(), 2);
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);
}

TEST_F(EconomyPopupsScenarioTest, HeartOfferOpensTheConfirmationAndCloseClosesThePopup) {
    Open(MiniPopupType::HEART);
    ASSERT_TRUE(game.Click("HeartPopup/Card/HeartOffer/Buy"));
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::CONFIRM);

    Open(MiniPopupType::HEART);
    ASSERT_TRUE(game.Click("HeartPopup/Card/Close"));
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);
}

TEST_F(EconomyPopupsScenarioTest, ItemBIsWonOncePerStage) {
    ads->ready = true;
    EnterStage();
    // With an item in hand the click would use it instead of making the offer.
    ASSERT_EQ(user().ItemB(), 0);

    ASSERT_TRUE(game.Click("BoardPage/ItemB"));
    game.Step(30);
    ASSERT_EQ(app().CurrentPopup(), MiniPopupType::ITEM_AD);
    ASSERT_TRUE(game.Click("ItemAdPopup/Card/Ok"));
    ads->Watch();
    game.Step(30);
    EXPECT_EQ(user().ItemB(), 1);
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);

    // The item is used, and the offer is not made again in this stage.
    ASSERT_TRUE(game.Click("BoardPage/ItemB"));
    game.Step(30);
    EXPECT_EQ(user().ItemB(), 0);
    // An advert is still ready and no item is left, so it is the win in this stage that stops the
    // offer. Entering a stage again makes it possible once more, as the last step checks.
    ASSERT_TRUE(game.Click("BoardPage/ItemB"));
    game.Step(5);
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);
    EXPECT_EQ(game.Text("TipToast/Cover/Text"), "You already got this item from a video in this stage.");

    EnterStage();
    ASSERT_TRUE(game.Click("BoardPage/ItemB"));
    game.Step(30);
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::ITEM_AD);
}

}  // namespace
