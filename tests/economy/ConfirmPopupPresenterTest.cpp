/*
 * Drives the purchase confirmation popup through its buttons and checks what is paid, what is
 * granted and which popup comes next. The fixture builds the popup's widgets by hand, and each
 * test opens it with a ShopRequest stored as popup data in the application state. A click on the
 * consume button makes the presenter read that request, compare it with the user's balance, and
 * either charge and move to the result popup or refuse. Some refusals first play a shake, so tests
 * run frames before reading the final popup.
 */
#include "economy/ConfirmPopupPresenter.h"

#include <any>
#include <string>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "economy/model/PriceType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace {

using App::MiniPopupType;
using App::ShopItemType;
using App::ShopRequest;

// ShopRequest carries the price type as a plain integer, which is also how one row below can pass
// the unknown type 7.
constexpr int32_t DIAMOND = static_cast<int32_t>(App::PriceType::DIAMOND);
constexpr int32_t CREDIT = static_cast<int32_t>(App::PriceType::CREDIT);

class ConfirmPopupPresenterTest : public ::testing::Test {
protected:
    ConfirmPopupPresenterTest() {
        auto& popup = world.scene.CreateObject("ConfirmPopup");
        // The popup stays inactive until all widget pointers are set, so the presenter wakes with
        // its buttons and labels in place.
        popup.SetActive(false);
        presenter = &popup.AddComponent<App::ConfirmPopupPresenter>();
        auto& frame = popup.CreateChild("Card");
        presenter->popupFrame = &frame;
        presenter->titleTextMesh = &frame.CreateChild("Title").AddComponent<Engine::Label>();
        presenter->contentsTextMesh = &frame.CreateChild("Contents").AddComponent<Engine::Label>();
        presenter->consumeTrigger = &frame.CreateChild("Ok").AddComponent<Engine::Button>();
        presenter->okTextMesh = &frame.CreateChild("OkText").AddComponent<Engine::Label>();
        presenter->closeButtonTrigger = &frame.CreateChild("Close").AddComponent<Engine::Button>();
        presenter->popupBase = &frame.CreateChild("Base").AddComponent<Engine::Image>();
        popup.SetActive(true);
        world.Frames(1);
    }

    // Sets absolute amounts, so each case starts from a known balance whatever the previous one
    // left behind.
    void Wallet(int64_t diamonds, int64_t credit, int32_t hearts) {
        world.user->SetDiamond(diamonds);
        world.user->SetCredit(credit);
        world.user->SetHeart(hearts);
    }

    // Covers the items that the payment table grants. A new row with another item needs its own
    // case here, because the default of 0 before and after would look like nothing granted.
    int32_t Held(ShopItemType item) const {
        switch (item) {
            case ShopItemType::ITEM_A: return world.user->ItemA();
            case ShopItemType::GACHA_SILVER: return world.user->ItemGachaSilver();
            case ShopItemType::GACHA_GOLD: return world.user->ItemGachaGold();
            case ShopItemType::HEART: return world.user->Heart();
            default: return 0;
        }
    }

    EconomyTest::EconomyScene world;
    App::ConfirmPopupPresenter* presenter = nullptr;
};

// Every payment rule: what is paid, what is granted, and where the popup goes after the click (and the
// refusal shake, when there is one).
TEST_F(ConfirmPopupPresenterTest, PaymentRulesByPriceTypeBalanceAndItem) {
    // A request reads item, price type, price, amount. What a refusal leads to depends on the item
    // and currency: missing diamonds lead to the diamond popup, missing credit keeps the
    // confirmation open, an unpaid silver ticket closes it, and an unpaid gold ticket goes to the
    // diamond popup without a shake. Hearts are sold just when none is left, so 99 diamonds with 1
    // heart is still refused.
    struct Case {
        const char* name;
        ShopRequest request;
        int64_t diamonds, credit;
        int32_t hearts;
        bool paid;
        MiniPopupType after;
        bool shakes;
    } cases[] = {
        {"diamonds, exactly enough", {ShopItemType::ITEM_A, DIAMOND, 30, 5}, 30, 0, 5, true, MiniPopupType::CONFIRM_RESULT, false},
        {"diamonds, one short", {ShopItemType::ITEM_A, DIAMOND, 30, 5}, 29, 999, 5, false, MiniPopupType::DIAMOND, true},
        {"credit, enough", {ShopItemType::ITEM_A, CREDIT, 250, 1}, 0, 250, 5, true, MiniPopupType::CONFIRM_RESULT, false},
        {"credit, too little: stays open", {ShopItemType::ITEM_A, CREDIT, 250, 1}, 999, 249, 5, false, MiniPopupType::CONFIRM, true},
        {"silver ticket unpaid closes", {ShopItemType::GACHA_SILVER, CREDIT, 500, 1}, 0, 10, 5, false, MiniPopupType::NONE, false},
        {"silver ticket paid", {ShopItemType::GACHA_SILVER, CREDIT, 500, 1}, 0, 500, 5, true, MiniPopupType::CONFIRM_RESULT, false},
        {"gold ticket unpaid: diamond popup, no shake", {ShopItemType::GACHA_GOLD, DIAMOND, 30, 1}, 5, 0, 5, false, MiniPopupType::DIAMOND, false},
        {"gold ticket of ten", {ShopItemType::GACHA_GOLD, DIAMOND, 270, 10}, 270, 0, 5, true, MiniPopupType::CONFIRM_RESULT, false},
        {"hearts while hearts remain", {ShopItemType::HEART, DIAMOND, 15, 5}, 99, 0, 1, false, MiniPopupType::DIAMOND, true},
        {"hearts at none left", {ShopItemType::HEART, DIAMOND, 15, 5}, 15, 0, 0, true, MiniPopupType::CONFIRM_RESULT, false},
        {"a negative price pays nothing", {ShopItemType::ITEM_A, DIAMOND, -100, 5}, 0, 0, 5, false, MiniPopupType::DIAMOND, true},
        {"an unknown price type pays nothing", {ShopItemType::ITEM_A, 7, 1, 5}, 99, 99, 5, false, MiniPopupType::CONFIRM, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wallet(c.diamonds, c.credit, c.hearts);
        const ShopItemType item = std::get<0>(c.request);
        // Items pile up from row to row in the shared world, so the grant is measured as a
        // difference. It is read after Wallet, which itself changes the hearts.
        const int32_t before = Held(item);
        world.Open(MiniPopupType::CONFIRM, c.request);

        ASSERT_TRUE(presenter->consumeTrigger->Click());
        // Checked straight after the click, since the shake ends within the frames that follow.
        // The popup is checked after them, because a refusal that shakes moves on once the shake
        // is over.
        EXPECT_EQ(presenter->IsShaking(), c.shakes);
        world.Frames(30);  // the shake is over

        const auto [type, priceType, price, amount] = c.request;
        const bool diamondPrice = priceType == DIAMOND;
        // Just the currency named in the request may drop: 30 diamonds at a price of 30 leave 0,
        // while the credit must stay as it was. For an unpaid row both stay, so a price of -100
        // can't add diamonds.
        EXPECT_EQ(world.user->Diamond(), c.paid && diamondPrice ? c.diamonds - price : c.diamonds);
        EXPECT_EQ(world.user->Credit(), c.paid && priceType == CREDIT ? c.credit - price : c.credit);
        // Hearts are capped at 5, and a paid heart row starts from 0, so its gain is the smaller
        // of 5 and the amount. Other items are granted in full.
        EXPECT_EQ(Held(item) - before, c.paid ? (item == ShopItemType::HEART ? std::min(5, amount) : amount) : 0);
        EXPECT_EQ(world.app->CurrentPopup(), c.after);
        // The result popup reads the request; any other way out clears it.
        EXPECT_EQ(world.app->PopupData().has_value(), c.after == MiniPopupType::CONFIRM_RESULT || c.after == MiniPopupType::CONFIRM);
        EXPECT_FALSE(presenter->IsShaking());
        // Closes whatever popup the row ended on, so that the next Open starts from a closed
        // state.
        world.Open(MiniPopupType::NONE);
    }
}

// One request is charged once: by the click, while the confirmation is the popup shown.
TEST_F(ConfirmPopupPresenterTest, ARequestIsPaidOnceAndOnlyByTheConfirmClick) {
    Wallet(100, 0, 5);
    const ShopRequest request{ShopItemType::ITEM_A, DIAMOND, 30, 5};
    world.Open(MiniPopupType::CONFIRM, request);
    // Changes of the application state carrying the request pay nothing by themselves.
    world.app->SetIsSavingPopupOpened(true);
    // These changes notify whoever watches the application state while the request is still in it.
    // The balance must stay at 100, so payment can't hang on such a notification.
    world.app->SetFocusedWorld(1);
    world.Frames(3);
    EXPECT_EQ(world.user->Diamond(), 100);
    EXPECT_EQ(presenter->okTextMesh->text(), "<sprite=1> 30");

    // The first click pays 30 and leaves 100 - 30 = 70. The second click comes before any frame
    // has run and the direct Confirm after the popup has moved on; if either paid again, the
    // balance would be 40.
    presenter->consumeTrigger->Click();
    presenter->consumeTrigger->Click();
    world.Frames(3);
    presenter->Confirm();
    EXPECT_EQ(world.user->Diamond(), 70);
    EXPECT_EQ(world.user->ItemA(), 5);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::CONFIRM_RESULT);
    // The purchase event is tied to the payment, so the repeated clicks must not report it again.
    EXPECT_EQ(world.Events("buy_item_event"), 1);

    // The same request under another popup is not the confirmation's to pay.
    world.Open(MiniPopupType::HEART, request);
    // The request is valid and 70 diamonds would cover it, so the refusal rests on the popup type
    // alone: Confirm has to look at which popup is current, not just at the data.
    presenter->Confirm();
    EXPECT_EQ(world.user->Diamond(), 70);
}

TEST_F(ConfirmPopupPresenterTest, ShowsTheRequestAndClosesOnCloseClearingIt) {
    // Uses the credit price so that the label shows the other icon: sprite 2 for credit, where the
    // diamond price above has sprite 1.
    world.Open(MiniPopupType::CONFIRM, ShopRequest{ShopItemType::ITEM_B, CREDIT, 250, 1});
    EXPECT_EQ(presenter->titleTextMesh->text(), "Buy Power Potion?");
    EXPECT_EQ(presenter->okTextMesh->text(), "<sprite=2> 250");
    EXPECT_EQ(presenter->popupBase->sprite, "confirm_base");

    presenter->closeButtonTrigger->Click();
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
    // Closing drops the request together with the popup, so no later Confirm can find it.
    EXPECT_FALSE(world.app->PopupData().has_value());
}

TEST_F(ConfirmPopupPresenterTest, PopupDataOfAnotherShapeIsLoggedAndPaysNothing) {
    Wallet(100, 100, 5);
    // Popup data can hold a value of any type, so the presenter has to test that it really is a
    // ShopRequest before using it. Here it holds a std::string.
    world.Open(MiniPopupType::CONFIRM, std::string("not a request"));
    // There is no price to charge, so the click leaves the balance at 100 and the confirmation
    // stays open.
    presenter->consumeTrigger->Click();
    EXPECT_EQ(world.user->Diamond(), 100);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::CONFIRM);
}

}  // namespace
