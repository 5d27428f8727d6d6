/*
 * Runs the quest board's presenter against real tile views, clicking buttons and reading back both
 * the model and the views. A click on a dice tile compares the selected dice with the tile's face
 * and double mark; if they fit, dice and tile are used up and the completed rewards are paid to
 * the hero. The model changes within the click, whereas the views of an active board follow on the
 * next loop step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/BoardScene.h"
#include "stage/QuestBoardPresenter.h"

namespace {

using App::DiceTileType;
using App::RewardType;
using StageTest::BoardScene;

class QuestBoardPresenterTest : public ::testing::Test {
protected:
    BoardScene stage;
    Engine::GameObject& anchor = stage.page.CreateChild("QuestBoard");
    std::vector<App::DiceTileElementView*> tiles = stage.MakeDiceTiles(anchor, 9);
    // There are more reward views than the three rewards set up below, which covers views without
    // a reward behind them.
    std::vector<App::RewardTileElementView*> rewards = stage.MakeRewardTiles(anchor, 7);
    App::QuestBoardPresenter& presenter = anchor.AddComponent<App::QuestBoardPresenter>();

    void SetUp() override {
        presenter.boardTileList = tiles;
        presenter.rewardTileList = rewards;
        stage.quest->tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {3, 3, 5, 1, 2, 4, 6, 6, 1});
        stage.quest->doubleTilePattern = {false, true, false, false, false, false, false, false, false};
        // Tile 0 belongs to all three rewards, so the state of the other tiles decides which of
        // them a click on it completes.
        stage.quest->rewardList = BoardScene::Rewards({{RewardType::COIN_1, {0, 1, 2}},
                                                       {RewardType::LEVEL_UP_1, {0}},
                                                       {RewardType::ATTACK_2, {0, 3, 6}}});
        // The page is activated last, because the presenter shows the board from activation and
        // needs its view lists and the model filled by then.
        stage.page.SetActive(true);
    }
};

TEST_F(QuestBoardPresenterTest, ViewsShowTheBoardFromActivation) {
    EXPECT_EQ(tiles[0]->textMesh->text(), "3");
    // A double tile writes its face on both sides of the sprite tag.
    EXPECT_EQ(tiles[1]->textMesh->text(), "3<sprite=6>3");
    EXPECT_EQ(tiles[8]->textMesh->text(), "1");
    EXPECT_FLOAT_EQ(rewards[0]->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rewards[3]->canvasGroup->alpha, 1.0f) << "views beyond the rewards are left alone";

    stage.quest->ConsumeBoard(8);
    stage.loop.Step();
    EXPECT_TRUE(tiles[8]->consumeView->activeSelf());
    EXPECT_EQ(tiles[8]->animator->TriggerCount("Damping"), 1);
}

TEST_F(QuestBoardPresenterTest, AClickUsesUpTheDiceAndTheTileOnlyWhenTheSelectionFits) {
    // The selected numbers are slots in the dice row, not faces. Tile 0 is a single 3 and tile 1 a
    // double 3: one 3 fits the first, and it takes two to fit the second.
    struct Case {
        const char* name;
        std::vector<int32_t> faces;
        std::vector<int32_t> selected;
        int32_t tile;
        bool accepted;
    } cases[] = {
        {"a single die of the face", {3, 5}, {0}, 0, true},
        {"a single die of another face", {5, 3}, {0}, 0, false},
        {"a single die on a double tile", {3, 5}, {0}, 1, false},
        {"a pair on a double tile", {3, 3, 5}, {0, 1}, 1, true},
        {"a pair on a single tile", {3, 3}, {0, 1}, 0, false},
        {"no selection", {3, 5}, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tiles are reopened for each case, since an accepted click in an earlier one would
        // otherwise close tile 0 or 1 for those that follow.
        for (auto& t : stage.quest->tileMatrix) t.isConsumed = false;
        stage.Select(c.faces, c.selected);
        stage.sound->Clear();
        tiles[c.tile]->button->Click();
        EXPECT_EQ(stage.quest->tileMatrix[c.tile].isConsumed, c.accepted);
        for (int32_t slot : c.selected) EXPECT_EQ(stage.table->diceList[slot].isConsumed, c.accepted) << slot;
        EXPECT_EQ(stage.sound->Count("SFX_CONSUME_DICE"), c.accepted ? 1 : 0);
        EXPECT_TRUE(stage.toasts.empty()) << "the quest board refuses silently";
        EXPECT_EQ(stage.vibration->count, 0);
    }
}

TEST_F(QuestBoardPresenterTest, AUsedUpTileTakesNoMoreDice) {
    stage.quest->ConsumeBoard(0);
    // The die shows the tile's own face, so the used-up tile is the only reason left to refuse it.
    stage.Select({3}, {0});
    tiles[0]->button->Click();
    EXPECT_FALSE(stage.table->diceList[0].isConsumed);
}

TEST_F(QuestBoardPresenterTest, TheTileThatCompletesRewardsPaysThemAll) {
    // Using up tiles directly on the model pays nothing by itself; the rewards are paid as part of
    // the click on tile 0.
    stage.quest->ConsumeBoard(1);
    stage.quest->ConsumeBoard(2);
    // Attack gets a known starting value, so that the check below shows it was left alone.
    stage.hero->SetAttack(1);
    stage.Select({3}, {0});
    tiles[0]->button->Click();
    EXPECT_EQ(stage.hero->Credit(), 1);
    EXPECT_EQ(stage.hero->Level(), 2);
    EXPECT_EQ(stage.hero->Attack(), 1) << "the column 0-3-6 is not complete";
    EXPECT_TRUE(stage.quest->rewardList[0].isCollected);
    EXPECT_TRUE(stage.quest->rewardList[1].isCollected);
    EXPECT_FALSE(stage.quest->rewardList[2].isCollected);

    // Payment is checked before this step and the views after it, since they learn of the change
    // through the loop.
    stage.loop.Step();
    EXPECT_TRUE(rewards[0]->collectView->activeSelf());
    EXPECT_EQ(rewards[0]->animator->TriggerCount("Damping"), 1);
    EXPECT_FALSE(rewards[2]->collectView->activeSelf());
}

TEST_F(QuestBoardPresenterTest, RewardClicksDoNothing) {
    stage.quest->ConsumeBoard(1);
    stage.quest->ConsumeBoard(2);
    // This die would fit tile 0, the last open tile of the first reward, so a reward click that
    // passed on to the tiles would use it up.
    stage.Select({3}, {0});
    rewards[0]->button->Click();
    EXPECT_FALSE(stage.table->diceList[0].isConsumed);
    EXPECT_FALSE(stage.quest->rewardList[0].isCollected);
}

TEST_F(QuestBoardPresenterTest, AReactivatedBoardShowsWhatChangedWhileItWasHidden) {
    stage.page.SetActive(false);
    stage.quest->ConsumeBoard(5);
    // The step gives a hidden board the chance to update; its view must stay as it was.
    stage.loop.Step();
    EXPECT_FALSE(tiles[5]->consumeView->activeSelf());
    stage.page.SetActive(true);
    // No step comes between activation and this check, so activation itself has to read the
    // current state.
    EXPECT_TRUE(tiles[5]->consumeView->activeSelf());
}

}  // namespace
