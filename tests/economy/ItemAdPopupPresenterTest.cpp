/*
 * Drives the item advert popup in a test scene whose advert service the test controls by hand. A
 * test opens the popup with an item offer as popup data, presses one of its buttons, and then ends
 * the advert as watched or skipped. Results are read from the popup's own labels, images and
 * buttons, from the user's item counts, from the stage's collected flags and from the app's
 * current popup. OK accepts a click only with an offer open and after a frame has run with the
 * advert ready, so the steps must come in that order.
 */
#include "economy/ItemAdPopupPresenter.h"

#include <any>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "core/model/ShopItemType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {

using App::MiniPopupType;
using App::ShopItemType;
using EconomyTest::EconomyScene;

// The request the stage's item buttons place: item type, DIAMOND, 9999, 1.
std::any Offer(ShopItemType type) { return std::make_tuple(type, int32_t{1}, int32_t{9999}, int32_t{1}); }

class ItemAdPopupPresenterTest : public ::testing::Test {
protected:
    // The popup object stays inactive while the presenter's pointers are filled in, so it becomes
    // active only when fully wired. One frame then runs before the test body starts.
    ItemAdPopupPresenterTest() {
        auto& popup = world.scene.CreateObject("ItemAdPopup");
        popup.SetActive(false);
        presenter = &popup.AddComponent<App::ItemAdPopupPresenter>();
        auto label = [&](const char* name) { return &popup.CreateChild(name).AddComponent<Engine::Label>(); };
        auto image = [&](const char* name) { return &popup.CreateChild(name).AddComponent<Engine::Image>(); };
        auto button = [&](const char* name) { return &popup.CreateChild(name).AddComponent<Engine::Button>(); };
        presenter->titleTextMesh = label("Title");
        presenter->contentsTextMesh = label("Contents");
        presenter->okTextMesh = label("OkText");
        presenter->closeTextMesh = label("CloseText");
        presenter->popupBase = image("Base");
        presenter->popupContentBase = image("ContentBase");
        presenter->okCap = image("OkCap");
        presenter->okBase = image("OkBase");
        presenter->closeCap = image("CloseCap");
        presenter->closeBase = image("CloseBase");
        presenter->consumeTrigger = button("Ok");
        presenter->closeButtonTrigger = button("Close");
        presenter->backbroundButtonTrigger = button("Shade");
        popup.SetActive(true);
        world.Frames(1);
    }

    // Opens the offer with an advert ready, as the item button does in a stage.
    void OpenOffer(ShopItemType type) {
        // Readiness reaches the OK button in a frame, so a click after OpenOffer depends on the
        // frame run last here.
        world.Open(MiniPopupType::ITEM_AD, Offer(type));
        world.ads->ready = true;
        world.Frames(1);
    }

    // ITEM_C is read through the default branch, so a type other than A or B also reads the C
    // count. Collected below maps types the same way, which keeps the two helpers in step.
    int32_t Count(ShopItemType type) const {
        switch (type) {
            case ShopItemType::ITEM_A: return world.user->ItemA();
            case ShopItemType::ITEM_B: return world.user->ItemB();
            default: return world.user->ItemC();
        }
    }
    bool Collected(ShopItemType type) const {
        switch (type) {
            case ShopItemType::ITEM_A: return world.stage->isCollectedItemAFromAd;
            case ShopItemType::ITEM_B: return world.stage->isCollectedItemBFromAd;
            default: return world.stage->isCollectedItemCFromAd;
        }
    }

    // Declared before the presenter pointer, which points at a component of an object in this
    // scene. The fixture never frees that pointer.
    EconomyScene world;
    App::ItemAdPopupPresenter* presenter = nullptr;
};

TEST_F(ItemAdPopupPresenterTest, ShowsTheOfferedItemInConfirmColours) {
    struct Case {
        ShopItemType type;
        const char* title;
        const char* contents;
    };
    const Case cases[] = {
        {ShopItemType::ITEM_A, "Free Joker Die", "Out of Joker Die? Watch a video!"},
        {ShopItemType::ITEM_B, "Free Power Potion", "Out of Power Potion? Watch a video!"},
        {ShopItemType::ITEM_C, "Free Fresh Set", "Out of Fresh Set? Watch a video!"},
    };
    // The test does not close the popup between cases, so each later pass also checks that a new
    // offer replaces the texts of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(App::ToString(c.type));
        world.Open(MiniPopupType::ITEM_AD, Offer(c.type));
        EXPECT_EQ(presenter->titleTextMesh->text(), c.title);
        EXPECT_EQ(presenter->contentsTextMesh->text(), c.contents);
        EXPECT_EQ(presenter->okTextMesh->text(), "Watch Ad");
        EXPECT_EQ(presenter->popupBase->sprite, "confirm_base");
        EXPECT_EQ(presenter->popupContentBase->sprite, "confirm_contents");
        // The colours pair up by part: cap with TOP, base with BOTTOM, label with TEXT. OK takes
        // them from LIGHT and close from DARK.
        EXPECT_EQ(presenter->okCap->color, EconomyScene::ColorOf("LIGHT", "TOP"));
        EXPECT_EQ(presenter->okBase->color, EconomyScene::ColorOf("LIGHT", "BOTTOM"));
        EXPECT_EQ(presenter->okTextMesh->color, EconomyScene::ColorOf("LIGHT", "TEXT"));
        EXPECT_EQ(presenter->closeCap->color, EconomyScene::ColorOf("DARK", "TOP"));
        EXPECT_EQ(presenter->closeBase->color, EconomyScene::ColorOf("DARK", "BOTTOM"));
        EXPECT_EQ(presenter->closeTextMesh->color, EconomyScene::ColorOf("DARK", "TEXT"));
    }
}

TEST_F(ItemAdPopupPresenterTest, PopupDataOfAnotherShapeIsLoggedAndChangesNothing) {
    // A valid offer comes first, with an advert ready. The title then has a known text to keep,
    // and the click further down cannot fail merely for want of an advert.
    world.Open(MiniPopupType::ITEM_AD, Offer(ShopItemType::ITEM_B));
    world.ads->ready = true;
    world.Frames(1);

    Engine::LogCapture log;
    // A std::any gives its value back only as the exact type stored, so this string is no offer
    // even though it spells an item type's name.
    world.Open(MiniPopupType::ITEM_AD, std::string("ITEM_A"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[ItemAdPopupPresenter]"));
    EXPECT_EQ(presenter->titleTextMesh->text(), "Free Power Potion");

    // Nothing to offer: OK shows no advert.
    presenter->consumeTrigger->Click();
    EXPECT_EQ(world.ads->shown, 0);
}

TEST_F(ItemAdPopupPresenterTest, OkBecomesClickableInTheFrameAnAdvertIsReady) {
    world.Open(MiniPopupType::ITEM_AD, Offer(ShopItemType::ITEM_A));
    // Click reports whether the button took the press. With an offer open but no advert ready it
    // is refused, and nothing is shown.
    EXPECT_FALSE(presenter->consumeTrigger->Click());
    EXPECT_EQ(world.ads->shown, 0);

    world.ads->ready = true;
    world.Frames(1);
    EXPECT_TRUE(presenter->consumeTrigger->IsClickable());

    // The button has to follow readiness in both directions: an advert that goes away disables OK
    // again in the next frame.
    world.ads->ready = false;
    world.Frames(1);
    EXPECT_FALSE(presenter->consumeTrigger->IsClickable());
}

TEST_F(ItemAdPopupPresenterTest, WatchedAdvertGivesOneItemAndClosesSkippedOnlyCloses) {
    struct Case {
        ShopItemType type;
        bool watched;
    };
    // The user and the scene carry over from case to case. Each item is watched exactly once,
    // which is what the totals after the loop rely on.
    const Case cases[] = {
        {ShopItemType::ITEM_A, false}, {ShopItemType::ITEM_A, true}, {ShopItemType::ITEM_B, true},
        {ShopItemType::ITEM_C, false}, {ShopItemType::ITEM_C, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << App::ToString(c.type) << (c.watched ? " watched" : " skipped"));
        // A flag that is set blocks the gift, and a skipped case expects its flag to be false, so
        // all three start each case cleared.
        world.stage->isCollectedItemAFromAd = world.stage->isCollectedItemBFromAd =
            world.stage->isCollectedItemCFromAd = false;
        // Taken before the offer opens, so each case checks only its own change. For ITEM_A the
        // skipped case goes from 0 to 0 and the watched one from 0 to 1.
        const int32_t before = Count(c.type);
        OpenOffer(c.type);

        ASSERT_TRUE(presenter->consumeTrigger->Click());
        c.watched ? world.ads->Watch() : world.ads->Skip();

        EXPECT_EQ(Count(c.type), before + (c.watched ? 1 : 0));
        EXPECT_EQ(Collected(c.type), c.watched);
        EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
        // The offer is dropped along with the popup after either ending, so no old offer stays in
        // the popup data.
        EXPECT_FALSE(world.app->PopupData().has_value());
    }
    // Only the offered item was given.
    EXPECT_EQ(world.user->ItemA(), 1);
    EXPECT_EQ(world.user->ItemB(), 1);
    EXPECT_EQ(world.user->ItemC(), 1);
}

TEST_F(ItemAdPopupPresenterTest, AnItemAlreadyWonInTheStageIsNotGivenAgain) {
    // This flag alone makes the difference from the normal case. The click is still accepted and
    // the popup still closes after the advert; only the gift is withheld, so the count stays 0.
    world.stage->isCollectedItemBFromAd = true;
    OpenOffer(ShopItemType::ITEM_B);
    ASSERT_TRUE(presenter->consumeTrigger->Click());
    world.ads->Watch();
    EXPECT_EQ(world.user->ItemB(), 0);
    EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
}

TEST_F(ItemAdPopupPresenterTest, CloseAndShadeClearTheOffer) {
    // Both buttons must end the offer in the same way. The second pass opens it afresh, because
    // the first has cleared it.
    for (Engine::Button* close : {presenter->closeButtonTrigger, presenter->backbroundButtonTrigger}) {
        OpenOffer(ShopItemType::ITEM_A);
        ASSERT_TRUE(close->Click());
        EXPECT_EQ(world.app->CurrentPopup(), MiniPopupType::NONE);
        EXPECT_FALSE(world.app->PopupData().has_value());
    }
    // An advert was ready in both passes, so zero shows that closing does not start one.
    EXPECT_EQ(world.ads->shown, 0);
}

}  // namespace
