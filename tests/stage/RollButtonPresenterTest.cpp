/*
 * Checks the roll button from click to result: a click spends one of the hero's rolls and fills
 * the table, or opens the battle page once no roll is left. The fixture wires the view and the
 * presenter on an inactive object, sets the page, the empty table and three rolls, and only then
 * activates it. The tests click the button, advance the loop where time or a label refresh
 * matters, and read the shared stage state.
 */
#include <gtest/gtest.h>

#include "core/PageType.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "stage/RollButtonElementView.h"
#include "stage/RollButtonPresenter.h"
#include "stage/StageScene.h"

namespace {

class RollButtonPresenterTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("RollButton");
    App::RollButtonElementView* view = nullptr;

    void SetUp() override {
        // Kept inactive while the parts are added, so the presenter does not start before its view
        // and the hero's count are set.
        object.SetActive(false);
        view = &object.AddComponent<App::RollButtonElementView>();
        view->button = &object.AddComponent<Engine::Button>();
        view->remainingCount = &object.AddComponent<Engine::Label>();
        view->animator = &object.AddComponent<Engine::Animator>();
        object.AddComponent<App::RollButtonPresenter>().buttonView = view;
        stage.appState->SetCurrentPage(App::PageType::INGMAE_BOARD);
        stage.table->CleenUpTable();
        stage.hero->SetRemainingCount(3);
        object.SetActive(true);
    }
};

TEST_F(RollButtonPresenterTest, ShowsRollsLeftAndTheBattleLookAtZero) {
    const struct {
        int32_t rolls;
        const char* text;
        bool battle;
    } cases[] = {{3, "3", false}, {1, "1", false}, {0, "0", true}, {-1, "-1", true}};
    // The battle look depends on the count being zero or less, so -1 gives it as well and is still
    // shown as a number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rolls);
        stage.hero->SetRemainingCount(c.rolls);
        // A changed count is read from the label and the animator after a loop step.
        stage.loop.Step();
        EXPECT_EQ(view->remainingCount->text(), c.text);
        EXPECT_EQ(view->animator->GetBool("isBattleButton"), c.battle);
    }
}

TEST_F(RollButtonPresenterTest, ClickRollsTheEmptyTableAndSpendsARoll) {
    // Six scripted faces for the six empty slots, so the last slot must show 6.
    stage.random->Push({1, 2, 3, 4, 5, 6});
    view->button->Click();
    EXPECT_TRUE(stage.table->IsFullTable());
    EXPECT_EQ(stage.table->diceList[5].number, 6);
    EXPECT_EQ(stage.hero->RemainingCount(), 2);
    EXPECT_EQ(stage.sound->Count("SFX_DICE_ROLL"), 1);
    stage.loop.Step();
    EXPECT_EQ(view->remainingCount->text(), "2");
}

TEST_F(RollButtonPresenterTest, ClicksWithinTwoTenthsOfASecondCountOnce) {
    view->button->Click();
    stage.loop.Step(0.1);
    view->button->Click();
    // The click after 0.1 s is dropped, leaving the count at 2 after the first click alone.
    EXPECT_EQ(stage.hero->RemainingCount(), 2);
    stage.loop.Step(0.1);
    // The wait runs from the accepted click. Were it restarted by the ignored one, only 0.1 s
    // would have passed and this click would be lost as well.
    view->button->Click();  // 0.2 s after the accepted click
    EXPECT_EQ(stage.hero->RemainingCount(), 1);
    EXPECT_EQ(stage.sound->Count("SFX_DICE_ROLL"), 2);
}

TEST_F(RollButtonPresenterTest, RollOnAFullTableIsStillSpent) {
    stage.Lay({1, 2, 3, 4, 5, 6});
    const auto before = stage.table->diceList;
    view->button->Click();
    // No die changes on a full table, but the count still drops from 3 to 2.
    EXPECT_EQ(stage.table->diceList, before);
    EXPECT_EQ(stage.hero->RemainingCount(), 2);
}

TEST_F(RollButtonPresenterTest, WithNoRollLeftAClickOpensTheBattleWithoutRolling) {
    stage.hero->SetRemainingCount(0);
    view->button->Click();
    EXPECT_EQ(stage.appState->CurrentPage(), App::PageType::INGAME_BATTLE);
    EXPECT_FALSE(stage.table->IsFullTable());
    // The generator was not asked for any dice, so the click left the rolling path before drawing
    // and did not just discard a result.
    EXPECT_TRUE(stage.random->listCalls.empty());
    EXPECT_EQ(stage.hero->RemainingCount(), 0);
    EXPECT_EQ(stage.sound->Count("SFX_DICE_ROLL"), 0);
}

TEST_F(RollButtonPresenterTest, InactiveButtonIgnoresClicksAndChanges) {
    object.SetActive(false);
    stage.hero->SetRemainingCount(7);
    stage.loop.Step();
    // The label keeps the 3 from SetUp, since the change arrived while the object was inactive.
    EXPECT_EQ(view->remainingCount->text(), "3");
    object.SetActive(true);
    // Activation itself brings the label up to date, with no loop step in between.
    EXPECT_EQ(view->remainingCount->text(), "7");
    view->button->Click();
    EXPECT_EQ(stage.hero->RemainingCount(), 6);  // one roll for one click, not one per activation
}

}  // namespace
