// The shop's buttons: a diamond pack waiting for its own store outcome, a good with two modes, the
// race button's countdown and its opening after a victory.
#include <any>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "core/PageType.h"
#include "economy/BuyItemPresenter.h"
#include "economy/DailyRaceButtonPresenter.h"
#include "economy/PurchaseButtonPresenter.h"
#include "economy/PurchaseManager.h"
#include "economy/model/DailyRaceCalendar.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/SandboxStore.h"

namespace {

using App::MiniPopupType;
using App::ShopItemType;

// Extends the common shop settings with two diamond packs and gives the first good two modes. Mode
// 0 sells 1 for 250 of price type 2, mode 1 sells 5 for 30 of price type 1, and MODE_INDEX makes
// mode 1 the starting one.
nlohmann::json ShopWithPacksAndModes() {
    nlohmann::json shop = EconomyTest::ShopSettings();
    // nlohmann::json reads a braced list of pairs that each begin with a string as an object, and
    // other lists as arrays. This is therefore an array of two objects, and a pack button's index
    // picks one by position.
    shop["DIAMOND_PRODUCT_LIST"] = {
        {{"ID", "pack.60"}, {"TITLE_KEY", "PACK_TITLE"}, {"AMOUNT", 60}, {"ICON_KEY", "ICON_PACK"}},
        {{"ID", "pack.330"}, {"TITLE_KEY", "PACK_TITLE"}, {"AMOUNT", 330}, {"ICON_KEY", "ICON_PACK"}}};
    shop["SHOP_PRODUCT_LIST"][0]["MODE_INDEX"] = 1;
    shop["SHOP_PRODUCT_LIST"][0]["MODE_LIST"] = {{{"AMOUNT", 1}, {"PRICE_TYPE", 2}, {"PRICE_AMOUNT", 250}},
                                                 {{"AMOUNT", 5}, {"PRICE_TYPE", 1}, {"PRICE_AMOUNT", 30}}};
    return shop;
}

class ShopButtonsTest : public ::testing::Test {
protected:
    // The settings and the store are in place before the purchase manager is built. The user is
    // marked as loaded because grants wait until then; a test that needs the waiting state turns
    // the mark off again itself.
    ShopButtonsTest() {
        App::ShopSettingModel::UpdateSetting(ShopWithPacksAndModes().dump());
        world.scene.services().Set<Platform::Store>(store);
        world.user->initialized = true;
        App::PurchaseManager::BuildAndInit();
    }

    // Builds the button for one entry of DIAMOND_PRODUCT_LIST: index 0 is pack.60 and index 1 is
    // pack.330. The index and the labels are set while the object is inactive, so the presenter
    // has them when it is activated. The reference returned points into the scene, so it must not
    // outlive the fixture.
    App::PurchaseButtonPresenter& Pack(int32_t index) {
        auto& object = world.scene.CreateObject("Pack" + std::to_string(index));
        object.SetActive(false);
        auto& presenter = object.AddComponent<App::PurchaseButtonPresenter>();
        presenter.index = index;
        presenter.titleText = &object.CreateChild("Title").AddComponent<Engine::Label>();
        presenter.priceText = &object.CreateChild("Price").AddComponent<Engine::Label>();
        presenter.button = &object.AddComponent<Engine::Button>();
        object.SetActive(true);
        world.Frames(1);
        return presenter;
    }

    EconomyTest::EconomyScene world;
    std::shared_ptr<Platform::SandboxStore> store = std::make_shared<Platform::SandboxStore>();
};

TEST_F(ShopButtonsTest, APackWaitsForItsOwnOutcomeOnly) {
    auto& small = Pack(0);
    auto& large = Pack(1);
    EXPECT_EQ(small.priceText->text(), "$0.99");
    // Diamonds are compared with this starting amount, so the test does not depend on what a new
    // user owns.
    const int64_t diamonds = world.user->Diamond();

    ASSERT_TRUE(large.button->Click());
    EXPECT_TRUE(world.app->IsLoadingPopupOpened());
    // Another pack's outcome arrives first (a replay, say): it does not end this wait.
    App::PurchaseManager::Instance()->subject.OnNext({Platform::StoreProduct{"pack.60", {}}, true});
    // The outcome was pushed straight into the manager's subject, without the store. The large
    // pack must compare the product id, pack.60 against its own pack.330, and go on waiting.
    EXPECT_TRUE(large.IsWaiting());
    EXPECT_TRUE(world.app->IsLoadingPopupOpened());

    store->Complete();
    EXPECT_FALSE(large.IsWaiting());
    EXPECT_FALSE(world.app->IsLoadingPopupOpened());
    // Exactly 330 more: the outcome pushed in by hand for pack.60 only told listeners and granted
    // no 60 of its own.
    EXPECT_EQ(world.user->Diamond(), diamonds + 330);
    // Spending is summed by currency code. Only the completed pack counts, so the figure is still
    // 4.99 after the declined payment below.
    EXPECT_DOUBLE_EQ(world.user->LtvDict().at("USD"), 4.99);
    EXPECT_EQ(world.user->PurchaseCount(), 1);
    EXPECT_EQ(world.Events("purchase_diamon_success_event"), 1);
    EXPECT_EQ(world.Events("transaction"), 1);

    // A declined payment: the failure event, the message, nothing granted, the loading popup gone.
    world.Frames(40);
    ASSERT_TRUE(small.button->Click());
    store->Fail();
    EXPECT_FALSE(world.app->IsLoadingPopupOpened());
    EXPECT_EQ(world.user->Diamond(), diamonds + 330);
    EXPECT_EQ(world.Events("purchase_diamond_fail_event"), 1);
    EXPECT_DOUBLE_EQ(world.user->LtvDict().at("USD"), 4.99);
}

TEST_F(ShopButtonsTest, PurchasesBeforeTheSavesAreLoadedAreGrantedOnceLoaded) {
    // The fixture has marked the user as loaded, so this puts the test back to a start where the
    // saves have not arrived.
    world.user->initialized = false;
    auto& pack = Pack(0);
    const int64_t diamonds = world.user->Diamond();
    pack.button->Click();
    store->Complete();
    EXPECT_EQ(world.user->Diamond(), diamonds) << "the saved data would overwrite it";
    // The paid purchase stays pending in the store instead of being dropped, which is what makes
    // the later grant possible.
    EXPECT_EQ(store->PendingPurchases().size(), 1u);

    world.user->initialized = true;
    // One frame after loading is enough for the waiting purchase to be granted and to leave the
    // pending list.
    world.Frames(1);
    EXPECT_EQ(world.user->Diamond(), diamonds + 60);
    EXPECT_TRUE(store->PendingPurchases().empty());
    // The extra frames would expose a second grant: the amount must stay at 60 more, not 120.
    world.Frames(5);
    EXPECT_EQ(world.user->Diamond(), diamonds + 60);
}

TEST_F(ShopButtonsTest, TheModeSwitchTakesOneChangeInHalfASecond) {
    // The request checked at the end is for ITEM_A, and this name is the only place where the test
    // states that item.
    auto& object = world.scene.CreateObject("ITEM_A");
    object.SetActive(false);
    auto& presenter = object.AddComponent<App::BuyItemPresenter>();
    presenter.isMultiMode = true;
    presenter.priceText = &object.CreateChild("Price").AddComponent<Engine::Label>();
    presenter.modeToggle = &object.CreateChild("Mode").AddComponent<Engine::Toggle>();
    presenter.button = &object.AddComponent<Engine::Button>();
    object.SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(presenter.modeToggle->isOn()) << "the settings start on mode 1";
    // The price text is built from the mode's price type and amount: type 1 and amount 30 give
    // sprite 1 and 30.
    EXPECT_EQ(presenter.priceText->text(), "<sprite=1> 30");

    presenter.modeToggle->Click();
    world.Frames(6);  // 0.1 s
    // The first click went from mode 1 to mode 0. This one asks for mode 1 again after only 0.1 s,
    // so it is refused, and mode 0 with its price of 250 stays.
    presenter.modeToggle->Click();
    EXPECT_EQ(presenter.ModeIndex(), 0);
    EXPECT_FALSE(presenter.modeToggle->isOn()) << "the refused change is undone on the switch";
    EXPECT_EQ(presenter.priceText->text(), "<sprite=2> 250");

    // 40 frames are about 0.67 s, so the half second after the mode change is over before the buy
    // button is pressed.
    world.Frames(40);
    ASSERT_TRUE(presenter.button->Click());
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::CONFIRM);
    // The request carries the mode in force: price type 2, price 250 and an amount of 1, all from
    // mode 0. Had the refused change gone through, it would hold 1, 30 and 5.
    EXPECT_EQ(std::any_cast<App::ShopRequest>(world.app->PopupData()), App::ShopRequest(ShopItemType::ITEM_A, 2, 250, 1));
    EXPECT_EQ(world.Events("click_button_event"), 1);
}

TEST_F(ShopButtonsTest, TheRaceButtonCountsDownAndOpensTheRaceAfterAVictory) {
    // The steps are passed as text that holds a JSON list. The last step, 5, is the goal that the
    // end of this test goes past.
    world.scene.services().Set<Platform::RemoteConfigService>(std::make_shared<Platform::EmbeddedRemoteConfigService>(
        nlohmann::json{{"DAILY_RACE_PROGRESS_STEP_LIST", "[1, 3, 5]"}}, world.scene.dispatcher()));
    App::StringTableModel::UpdateStringTable(nlohmann::json{{"TEXT_DAILY_RACE_BUTTON_REMAIN_TIME", "{0} left"}}.dump());
    App::DailyRaceData race;
    race.publishDate = EconomyTest::kNow;  // 2023-11-14 22:13:20 UTC
    world.user->SetDailyRace(race);
    // With no victory pending and another page showing, the race cannot open while the countdown
    // is being checked.
    world.app->dailyRaceTriggered = false;
    world.app->SetCurrentPage(App::PageType::INGMAE_BOARD);

    auto& object = world.scene.CreateObject("DailyRaceButton");
    object.SetActive(false);
    auto& presenter = object.AddComponent<App::DailyRaceButtonPresenter>();
    presenter.timerText = &object.CreateChild("Timer").AddComponent<Engine::Label>();
    presenter.button = &object.AddComponent<Engine::Button>();
    object.SetActive(true);
    world.Frames(2);
    const int64_t left = App::DailyRaceCalendar::StartOfNextDay(EconomyTest::kNow) - EconomyTest::kNow;
    // The expected text comes from the calendar's own functions, so this checks that the label
    // puts the remaining time into the text pattern, not how the time itself is written.
    EXPECT_EQ(presenter.timerText->text(), App::DailyRaceCalendar::FormatRemaining(left) + " left");

    // A victory elsewhere: the race opens half a second after the stage select shows again.
    world.app->dailyRaceTriggered = true;
    world.app->SetCurrentPage(App::PageType::STAGE_SELECT);
    // 12 frames are 0.2 s, too early for the race to open. The 30 that follow bring it to 0.7 s,
    // past the half second.
    world.Frames(12);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
    world.Frames(30);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::DAILY_RACE);
    // Opening uses up the flag, so one victory opens the race once.
    EXPECT_FALSE(world.app->dailyRaceTriggered);

    // Past the goal it no longer opens by itself.
    world.app->SetCurrentPopup(MiniPopupType::NONE);
    world.app->SetCurrentPage(App::PageType::INGMAE_BOARD);
    world.Frames(2);
    race = world.user->DailyRace();
    // Progress 7 is beyond the last step of 5. The race was read back from the user first, so
    // nothing but the progress differs.
    race.currentProgress = 7;
    world.user->SetDailyRace(race);
    world.app->dailyRaceTriggered = true;
    world.app->SetCurrentPage(App::PageType::STAGE_SELECT);
    // 60 frames are a full second, twice the delay, so a popup that was merely late would have
    // appeared by now.
    world.Frames(60);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
}

}  // namespace
