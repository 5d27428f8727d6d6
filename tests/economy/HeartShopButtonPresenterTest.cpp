/*
 * Checks the button that offers hearts for sale: it takes title, price and icon from the shop
 * settings, and a click leaves a request in AppState and opens the confirmation. One fixture wakes
 * the presenter with the settings loaded. The other, derived from it, starts without them and
 * shows that the offer is filled in later, when the popup opens.
 */
#include "economy/HeartShopButtonPresenter.h"

#include <any>
#include <tuple>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "core/model/ShopItemType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace {

using ShopRequest = std::tuple<App::ShopItemType, int32_t, int32_t, int32_t>;

class HeartShopButtonPresenterTest : public ::testing::Test {
protected:
    explicit HeartShopButtonPresenterTest(bool shopLoaded = true) {
        // The member world is already built and has filled the shop settings, so they are removed
        // here, before the presenter is created. The next EconomyScene fills them again for the
        // tests that follow.
        if (!shopLoaded) App::ShopSettingModel::Instance()->settings.reset();
        auto& object = world.scene.CreateObject("HeartOffer");
        object.SetActive(false);
        presenter = &object.AddComponent<App::HeartShopButtonPresenter>();
        presenter->titleText = &object.CreateChild("Title").AddComponent<Engine::Label>();
        presenter->priceText = &object.CreateChild("Price").AddComponent<Engine::Label>();
        presenter->icon = &object.CreateChild("Icon").AddComponent<Engine::Image>();
        presenter->button = &object.AddComponent<Engine::Button>();
        object.SetActive(true);
        world.Frames(1);
    }

    EconomyTest::EconomyScene world;
    App::HeartShopButtonPresenter* presenter = nullptr;
};

TEST_F(HeartShopButtonPresenterTest, ShowsTheShopsHeartOffer) {
    EXPECT_EQ(presenter->titleText->text(), "Hearts");
    EXPECT_EQ(presenter->priceText->text(), "<sprite=1> 15");
    EXPECT_EQ(presenter->icon->sprite, "heart");
}

TEST_F(HeartShopButtonPresenterTest, ClickPlacesTheHeartRequestAndOpensTheConfirmation) {
    world.app->SetCurrentPopup(App::MiniPopupType::HEART);
    ASSERT_TRUE(presenter->button->Click());

    EXPECT_EQ(world.app->CurrentPopup(), App::MiniPopupType::CONFIRM);
    // any_cast gives null unless the stored type is exactly this tuple, so changing the type of
    // one field fails here. The values are item type, price type 1, price 15 and amount 5.
    const auto* request = std::any_cast<ShopRequest>(&world.app->PopupData());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(*request, ShopRequest(App::ShopItemType::HEART, 1, 15, 5));
    EXPECT_EQ(world.Events("open_mini_event(CONFIRM)"), 1);
}

TEST_F(HeartShopButtonPresenterTest, ClicksWithinHalfASecondCountOnce) {
    presenter->button->Click();
    world.Frames(12);  // 0.2 s
    presenter->button->Click();
    EXPECT_EQ(world.Events("open_mini_event(CONFIRM)"), 1);

    // The ignored click was only 0.4 s ago, so this one counts because the half second runs from
    // the last accepted click and is not extended by ignored ones.
    world.Frames(24);  // 0.6 s after the first
    presenter->button->Click();
    EXPECT_EQ(world.Events("open_mini_event(CONFIRM)"), 2);
}

// The popups wake with the scene, before the remote settings have been fetched.
class HeartShopBeforeSettingsTest : public HeartShopButtonPresenterTest {
protected:
    HeartShopBeforeSettingsTest() : HeartShopButtonPresenterTest(false) {}
};

TEST_F(HeartShopBeforeSettingsTest, OfferIsShownOnceTheSettingsArriveAndThePopupOpens) {
    EXPECT_EQ(presenter->priceText->text(), "");
    // Without settings there is no offer to request, so the click must leave the popup closed.
    presenter->button->Click();
    EXPECT_EQ(world.app->CurrentPopup(), App::MiniPopupType::NONE);

    App::ShopSettingModel::UpdateSetting(EconomyTest::ShopSettings().dump());
    // The settings have to be in place before this, as the popup's opening is what fills in the
    // offer.
    world.Open(App::MiniPopupType::HEART);
    EXPECT_EQ(presenter->titleText->text(), "Hearts");
    EXPECT_EQ(presenter->priceText->text(), "<sprite=1> 15");
}

}  // namespace
