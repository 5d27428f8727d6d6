/*
 * Clicks an item button and follows the effects through the dice table, the hero, the item counts,
 * the save log, the sounds and the popups. Each scene wires one presenter for one item type and
 * then activates it. A click with the item in stock uses one up and applies its effect, unless
 * item A meets a full table; with none in stock it leads to an ad offer or a refusal. Item C is
 * the one whose effect comes frames after the click, so its tests step the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <tuple>
#include <vector>

#include "core/MiniPopupType.h"
#include "core/model/ShopItemType.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "persistence/GameSaveManager.h"
#include "services/AnalyticsManager.h"
#include "stage/FlowScene.h"
#include "stage/ItemButtonPresenter.h"

namespace {

using App::ShopItemType;
using Offer = std::tuple<ShopItemType, int32_t, int32_t, int32_t>;

// A plain struct instead of a fixture, because the item type must be known at construction and the
// ad test builds a new scene for each case.
struct ItemScene {
    StageTest::FlowScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("ItemButton");
    App::ItemButtonPresenter* presenter = nullptr;
    Engine::Button* button = nullptr;
    Engine::Label* label = nullptr;

    // The type and the widgets are set while the object is inactive, and the table is emptied
    // before activation, so the presenter starts with its fields complete and no dice in play.
    explicit ItemScene(ShopItemType type) {
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        label = &object.AddComponent<Engine::Label>();
        presenter = &object.AddComponent<App::ItemButtonPresenter>();
        presenter->type = type;
        presenter->button = button;
        presenter->textMesh = label;
        stage.table->CleenUpTable();
        object.SetActive(true);
    }

    // Counts the writes by name in the log of the shared save manager. The tests compare it with
    // absolute totals, so the log has to be empty when a scene starts.
    int InventoryWrites() const {
        const auto& writes = App::GameSaveManager::Instance()->issuedWrites;
        return static_cast<int>(std::count(writes.begin(), writes.end(), "UpdateInventoryState"));
    }
    // Lists the faces still in play, in slot order. An empty result means that no die is left
    // unused, not that the list has no slots.
    std::vector<int32_t> Faces() const {
        std::vector<int32_t> faces;
        for (const auto& d : stage.table->diceList)
            if (!d.isConsumed) faces.push_back(d.number);
        return faces;
    }
};

TEST(ItemButtonPresenterTest, LabelFollowsTheCountOfItsItem) {
    ItemScene f(ShopItemType::ITEM_B);
    f.stage.userState->SetItemB(3);
    // A different count for another item shows that the label follows its own type and not
    // whichever count changed last.
    f.stage.userState->SetItemA(9);
    f.stage.loop.Step();
    EXPECT_EQ(f.label->text(), "3");
    EXPECT_EQ(App::ItemButtonPresenter::ItemCount(ShopItemType::ITEM_A), 9);
    EXPECT_EQ(App::ItemButtonPresenter::ItemCount(ShopItemType::HEART), 0);
}

TEST(ItemButtonPresenterTest, ItemAAddsAJokerSixUnlessTheTableIsFull) {
    ItemScene f(ShopItemType::ITEM_A);
    f.stage.userState->SetItemA(2);
    f.button->Click();
    // The new die takes the first slot, since the table was cleared during set-up.
    EXPECT_EQ(f.stage.table->diceList[0], (App::DiceInfo{6, true, false, false}));
    EXPECT_EQ(f.Faces(), (std::vector<int32_t>{6}));
    EXPECT_EQ(f.stage.userState->ItemA(), 1);
    EXPECT_EQ(f.InventoryWrites(), 1);
    EXPECT_EQ(f.stage.sound->Count("SFX_ITEM_A_CONSUME"), 1);
    EXPECT_EQ(f.stage.sound->Count("SFX_COMMON_BUTTON"), 1);

    // Six unused dice fill the table. The click is then refused before anything is spent: the
    // count stays at 1, no second write is issued and the consume sound is not played again. As
    // one item is left, no ad is offered either.
    f.stage.Lay({1, 2, 3, 4, 5, 6});
    f.button->Click();
    EXPECT_EQ(f.stage.toasts, (std::vector<std::string>{"TIP_TOAST_TEXT_ITEM_A_CONDITION"}));
    EXPECT_EQ(f.stage.vibration->count, 1);
    EXPECT_EQ(f.stage.userState->ItemA(), 1);
    EXPECT_EQ(f.InventoryWrites(), 1);
    EXPECT_EQ(f.stage.sound->Count("SFX_ITEM_A_CONSUME"), 1);
    EXPECT_EQ(f.stage.appState->CurrentPopup(), App::MiniPopupType::NONE);
}

TEST(ItemButtonPresenterTest, ItemBHealsFullyAndRaisesTheLevel) {
    ItemScene f(ShopItemType::ITEM_B);
    f.stage.userState->SetItemB(1);
    f.stage.hero->SetHp(30);
    f.stage.hero->SetLevel(2);
    // The roll count is remembered rather than written as a number, because the point is that
    // healing and levelling leave it alone.
    const int32_t rolls = f.stage.hero->RemainingCount();
    f.button->Click();
    EXPECT_EQ(f.stage.hero->Hp(), 100);
    EXPECT_EQ(f.stage.hero->Level(), 3);
    EXPECT_EQ(f.stage.hero->RemainingCount(), rolls);
    EXPECT_EQ(f.stage.userState->ItemB(), 0);
    EXPECT_EQ(f.InventoryWrites(), 1);
    EXPECT_EQ(f.stage.sound->Count("SFX_ITEM_B_CONSUME"), 1);
}

TEST(ItemButtonPresenterTest, ItemCLaysOneDieOfEachFaceTwoFramesLater) {
    ItemScene f(ShopItemType::ITEM_C);
    f.stage.userState->SetItemC(1);
    f.stage.Lay({2, 2, 5});
    // With a selected die among the old ones, a selection that survived the replacement would be
    // caught by the check at the end.
    f.stage.table->diceList[1].isSelected = true;
    f.button->Click();
    // The click itself spends the item, issues the write and clears the table. The dice come
    // later: after one step there are still none, after the second there is one of each face from
    // 1 to 6.
    EXPECT_TRUE(f.Faces().empty());
    EXPECT_EQ(f.stage.userState->ItemC(), 0);
    EXPECT_EQ(f.InventoryWrites(), 1);
    f.stage.loop.Step();
    EXPECT_TRUE(f.Faces().empty());
    f.stage.loop.Step();
    EXPECT_EQ(f.Faces(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    for (const auto& d : f.stage.table->diceList) {
        EXPECT_FALSE(d.isJocker);
        EXPECT_FALSE(d.isSelected);
    }
}

TEST(ItemButtonPresenterTest, ItemCDiceStillArriveWhenTheButtonGoesAway) {
    ItemScene f(ShopItemType::ITEM_C);
    f.stage.userState->SetItemC(1);
    f.button->Click();
    // The button goes inactive before the first of the two frames. The item is already spent by
    // then, so the pending dice must not depend on the button staying active.
    f.object.SetActive(false);
    f.stage.loop.StepFrames(2);
    EXPECT_EQ(f.Faces(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ItemButtonPresenterTest, WithNoItemLeftTheAdIsOfferedOncePerStage) {
    const struct {
        ShopItemType type;
        bool collectedFromAd;
    } cases[] = {
        {ShopItemType::ITEM_A, false}, {ShopItemType::ITEM_A, true}, {ShopItemType::ITEM_B, false},
        {ShopItemType::ITEM_B, true},  {ShopItemType::ITEM_C, false}, {ShopItemType::ITEM_C, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type) + (c.collectedFromAd ? " after its ad" : " before its ad"));
        // A new scene per case starts the toasts, vibrations, events and writes from nothing, so
        // the totals below belong to one click.
        ItemScene f(c.type);
        // One die leaves room on the table, so a full table cannot be the reason for item A's
        // refusal.
        f.stage.Lay({3});
        // Just the flag of the item under test is raised, which ties each button to its own flag.
        f.stage.inGame->isCollectedItemAFromAd = c.collectedFromAd && c.type == ShopItemType::ITEM_A;
        f.stage.inGame->isCollectedItemBFromAd = c.collectedFromAd && c.type == ShopItemType::ITEM_B;
        f.stage.inGame->isCollectedItemCFromAd = c.collectedFromAd && c.type == ShopItemType::ITEM_C;
        const auto table = f.stage.table->diceList;
        const int32_t hp = f.stage.hero->Hp();
        f.button->Click();

        EXPECT_EQ(f.stage.vibration->count, 1);
        EXPECT_EQ(f.stage.table->diceList, table);
        EXPECT_EQ(f.stage.hero->Hp(), hp);
        EXPECT_EQ(f.InventoryWrites(), 0);
        if (c.collectedFromAd) {
            EXPECT_EQ(f.stage.toasts, (std::vector<std::string>{"TIP_TOAST_TEXT_ITEM_AD_REJECT"}));
            EXPECT_EQ(f.stage.appState->CurrentPopup(), App::MiniPopupType::NONE);
            EXPECT_EQ(f.stage.Events(App::AnalyticsManager::OPEN_MINI_POPUP_NAME), 0);
        } else {
            EXPECT_TRUE(f.stage.toasts.empty());
            EXPECT_EQ(f.stage.appState->CurrentPopup(), App::MiniPopupType::ITEM_AD);
            // The type is asserted first because any_cast throws on a mismatch. It needs the exact
            // tuple type, so a change to one field's integer type would fail here even with equal
            // numbers.
            ASSERT_EQ(f.stage.appState->PopupData().type(), typeid(Offer));
            EXPECT_EQ(std::any_cast<Offer>(f.stage.appState->PopupData()), Offer(c.type, 1, 9999, 1));
            EXPECT_EQ(f.stage.Events(App::AnalyticsManager::OPEN_MINI_POPUP_NAME), 1);
        }
    }
}

}  // namespace
