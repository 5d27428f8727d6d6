/*
 * Clicks steps on a ten-step path and checks what each click leaves in the model, the dice table
 * and the recorded sounds, toasts and vibrations. The fixture builds the tile views and the
 * presenter under a page that is still inactive, hands over the views, fills the path and its one
 * reward, and then activates the page. The tests lay and select dice on the shared table, click a
 * step's button and read the outcome from the stage. The table of cases resets path, toasts,
 * vibration and sound itself, because one stage serves all its rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/AdventureBoardPresenter.h"
#include "stage/BoardScene.h"

namespace {

using App::DiceTileType;
using App::RewardType;
using StageTest::BoardScene;

constexpr const char* kNotCollectable = "TIP_TOAST_TEXT_ADVENTURE_BOARD_NOT_COLLECTABLE_TILE";

class AdventureBoardPresenterTest : public ::testing::Test {
protected:
    BoardScene stage;
    Engine::GameObject& anchor = stage.page.CreateChild("AdventureBoard");
    std::vector<App::DiceTileElementView*> steps = stage.MakeDiceTiles(anchor, 10);
    std::vector<App::RewardTileElementView*> rewards = stage.MakeRewardTiles(anchor, 12);
    App::AdventureBoardPresenter& presenter = anchor.AddComponent<App::AdventureBoardPresenter>();

    // Activation stays last, so the presenter starts with its view lists set and a filled path.
    // The single reward hangs on steps 0 and 1 and leaves the other reward views without one.
    void SetUp() override {
        presenter.boardTileList = steps;
        presenter.rewardTileList = rewards;
        Path();
        stage.adventure->rewardList = BoardScene::Rewards({{RewardType::CHANCE_1, {0, 1}}});
        stage.page.SetActive(true);
    }
    // Replacing the whole sequence also drops any consumption left by an earlier case.
    void Path() {
        stage.adventure->adventureSequnce =
            BoardScene::Tiles(DiceTileType::DICE_RANGE, {4, 4, 5, 5, 5, 6, 6, 6, 6, 6});
        // An upper step takes its own value or more, so a 5 passes a step of 4 while a 3 does not.
        for (auto& step : stage.adventure->adventureSequnce) step.isUpper = true;
    }
};

TEST_F(AdventureBoardPresenterTest, StepsShowTheirNumberWithTheDieSymbol) {
    EXPECT_EQ(steps[0]->textMesh->text(), " 4<sprite index=0>");
    EXPECT_EQ(steps[9]->textMesh->text(), " 6<sprite index=0>");
    EXPECT_FALSE(steps[0]->icon->gameObject().activeSelf());
}

TEST_F(AdventureBoardPresenterTest, OnlyTheNextStepTakesOneHighEnoughDie) {
    struct Case {
        const char* name;
        int32_t passed;
        std::vector<int32_t> faces;
        std::vector<int32_t> selected;
        bool joker;
        int32_t step;
        bool passes;
        bool toast;
    } cases[] = {
        {"the face of the step", 0, {4}, {0}, false, 0, true, false},
        {"a higher face", 0, {5}, {0}, false, 0, true, false},
        {"a lower face stays selected", 0, {3}, {0}, false, 0, false, false},
        {"a pair on the next step", 0, {4, 4}, {0, 1}, false, 0, false, false},
        {"no die on the next step", 0, {4}, {}, false, 0, false, false},
        {"a later step with no die", 0, {4}, {}, false, 2, false, true},
        {"a later step with a fitting die", 0, {6}, {0}, false, 2, false, true},
        {"a passed step", 2, {6}, {0}, false, 1, false, true},
        {"a joker counts with its face", 5, {6}, {0}, true, 5, true, false},
        {"every step once all are passed", 10, {6}, {0}, false, 9, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Path();
        // A 6 fits each step of this path, so this marks the first steps as passed without
        // touching the dice table.
        for (int32_t i = 0; i < c.passed; ++i) stage.adventure->ConsumeBoardByDice(i, 6);
        stage.toasts.clear();
        stage.vibration->count = 0;
        stage.sound->Clear();
        stage.Lay(c.faces);
        // The flag has to be set before the click on the die, since selection treats jokers
        // differently.
        if (c.joker) stage.table->diceList[0].isJocker = true;
        for (int32_t slot : c.selected) stage.table->SelectElement(slot);
        steps[c.step]->button->Click();

        // A step passed beforehand stays consumed although the click is refused: with two passed,
        // step 1 still reads true.
        EXPECT_EQ(stage.adventure->adventureSequnce[c.step].isConsumed, c.passes || c.step < c.passed);
        EXPECT_EQ(stage.sound->Count("SFX_CONSUME_DICE"), c.passes ? 1 : 0);
        for (int32_t slot : c.selected) {
            EXPECT_EQ(stage.table->diceList[slot].isConsumed, c.passes);
            if (!c.passes) {
                EXPECT_TRUE(stage.table->diceList[slot].isSelected) << "the die stays selected";
            }
        }
        // Only a step that is not next raises the toast and the vibration; a wrong selection on
        // the next step is ignored without a message.
        EXPECT_EQ(stage.toasts,
                  c.toast ? std::vector<std::string>{kNotCollectable} : std::vector<std::string>{});
        EXPECT_EQ(stage.vibration->count, c.toast ? 1 : 0);
    }
}

TEST_F(AdventureBoardPresenterTest, ARewardOnTheFirstTwoStepsPaysWithTheSecond) {
    const int32_t rolls = stage.hero->RemainingCount();
    stage.Select({4, 5}, {0});
    steps[0]->button->Click();
    EXPECT_EQ(stage.hero->RemainingCount(), rolls);
    // The first die is used up by now, so the 5 is selected alone; it passes step 1, whose value
    // is 4, and completes the reward.
    stage.table->SelectElement(1);
    steps[1]->button->Click();
    EXPECT_EQ(stage.hero->RemainingCount(), rolls + 1);
    EXPECT_TRUE(stage.adventure->rewardList[0].isCollected);
}

}  // namespace
