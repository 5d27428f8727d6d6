/*
 * Runs the dice table presenter over six views and checks what they show, which anchor holds them
 * and which clicks reach the table model. The fixture leaves the page inactive, so a test first
 * lays its dice and then activates the page to connect the views. A click changes the model at
 * once, while the views and their parents follow on the next loop step; tests therefore step
 * before reading a view after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "stage/DiceElementView.h"
#include "stage/DiceTablePresenter.h"
#include "stage/StageScene.h"

namespace {

using App::DiceElementView;

class DiceTablePresenterTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;
    Engine::GameObject& page = stage.scene.CreateObject("BoardPage");
    Engine::GameObject& layout = page.CreateChild("DiceLayout");
    Engine::GameObject& overlay = page.CreateChild("DiceOverlay");
    std::vector<DiceElementView*> views;
    App::DiceTablePresenter* presenter = nullptr;

    void SetUp() override {
        // Switched off before any component is added, so the presenter is not activated until its
        // view list and anchors are assigned.
        page.SetActive(false);
        for (int i = 0; i < 6; ++i) {
            auto& object = layout.CreateChild("Dice" + std::to_string(i));
            auto& view = object.AddComponent<DiceElementView>();
            view.numberText = &object.AddComponent<Engine::Label>();
            view.button = &object.AddComponent<Engine::Button>();
            view.animator = &object.AddComponent<Engine::Animator>();
            views.push_back(&view);
        }
        presenter = &page.AddComponent<App::DiceTablePresenter>();
        presenter->diceViewList = views;
        presenter->layoutAnchor = &layout;
        presenter->overlayAnchor = &overlay;
    }

    // Names come back in child order, so comparing the result checks the order of the row as well
    // as its members.
    std::vector<std::string> NamesUnder(const Engine::GameObject& anchor) const {
        std::vector<std::string> names;
        for (const auto& child : anchor.children()) names.push_back(child->name());
        return names;
    }
};

TEST_F(DiceTablePresenterTest, ViewsShowTheDiceFromActivation) {
    stage.Lay({3, 5, 1});
    // Written straight to the slot; no loop step is needed because activation reads the table as
    // it stands.
    stage.table->diceList[1].isJocker = true;
    page.SetActive(true);
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        // Expected values come from the model, so the three slots that were not laid are checked
        // too.
        const auto& dice = stage.table->diceList[i];
        EXPECT_EQ(views[i]->numberText->text(), std::to_string(dice.number));
        EXPECT_EQ(views[i]->animator->GetBool("isConsumed"), dice.isConsumed);
        EXPECT_EQ(views[i]->animator->GetBool("isJocker"), dice.isJocker);
        EXPECT_FALSE(views[i]->animator->GetBool("isSelected"));
        // The factor falls with the slot: 1 for slot 0, 0.5 for slot 1, down to 1/6 for slot 5.
        EXPECT_FLOAT_EQ(views[i]->animator->GetFloat("SpeedFactor"), 1.0f / static_cast<float>(i + 1));
    }
}

TEST_F(DiceTablePresenterTest, ClickSelectsAndLiftsTheDieKeepingTheRowInOrder) {
    stage.Lay({3, 5, 3, 1, 2, 6});
    page.SetActive(true);
    ASSERT_TRUE(views[2]->button->Click());
    EXPECT_TRUE(stage.table->diceList[2].isSelected);
    stage.loop.Step();  // the store delivers the change on the next frame
    EXPECT_TRUE(views[2]->animator->GetBool("isSelected"));
    EXPECT_EQ(NamesUnder(overlay), (std::vector<std::string>{"Dice2"}));
    EXPECT_EQ(NamesUnder(layout), (std::vector<std::string>{"Dice0", "Dice1", "Dice3", "Dice4", "Dice5"}));

    // Die 0 is clicked after die 2 but expected ahead of it: the overlay is ordered by slot, not
    // by click.
    views[0]->button->Click();
    stage.loop.Step();
    EXPECT_EQ(NamesUnder(overlay), (std::vector<std::string>{"Dice0", "Dice2"}));

    // Both dice are deselected within one frame, so a single step has to return both to their old
    // places in the row.
    views[2]->button->Click();
    views[0]->button->Click();
    stage.loop.Step();
    EXPECT_TRUE(NamesUnder(overlay).empty());
    EXPECT_EQ(NamesUnder(layout), (std::vector<std::string>{"Dice0", "Dice1", "Dice2", "Dice3", "Dice4", "Dice5"}));
}

TEST_F(DiceTablePresenterTest, EmptySlotsOfferNoClick) {
    stage.Lay({4, 4});
    page.SetActive(true);
    // This click also selects die 1, which is what gives ConsumeElement a die to use up.
    EXPECT_TRUE(views[1]->button->Click());
    EXPECT_FALSE(views[4]->button->Click());
    stage.table->ConsumeElement();
    stage.loop.Step();
    EXPECT_FALSE(views[1]->button->Click());
    EXPECT_TRUE(stage.table->diceList[1].isConsumed);
}

TEST_F(DiceTablePresenterTest, InactiveTableNeitherShowsNorSelects) {
    stage.Lay({1, 2, 3, 4, 5, 6});
    page.SetActive(true);
    page.SetActive(false);
    stage.table->diceList[0].number = 6;
    stage.table->SelectElement(0);
    stage.loop.Step();
    EXPECT_EQ(views[0]->numberText->text(), "1");

    page.SetActive(true);  // shows the current table at once
    EXPECT_EQ(views[0]->numberText->text(), "6");
    // Die 0 was selected while the page was off, so one click deselects it. Had the second
    // activation left two click subscriptions, the second toggle would select it again.
    views[0]->button->Click();
    EXPECT_FALSE(stage.table->diceList[0].isSelected);  // the click reached the model exactly once
}

}  // namespace
