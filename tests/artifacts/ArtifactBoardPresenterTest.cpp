/*
 * Plays the artifact board on a small stage scene. A JSON catalogue is loaded, the stage's
 * artifact model is switched to one of its boards, and the presenter draws tile, reward and line
 * views once its frame becomes active. The tests then lay dice on the table model, click tile
 * views found by name, and read the outcome both from the models (used tiles, hero level and
 * credit, collected rewards) and from the views. The artifact has to be chosen and its board
 * updated before the frame is activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pages/ArtifactViewBuilder.h"
#include "artifacts/ArtifactBoardPresenter.h"
#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/UILineView.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"
#include "stage/StageScene.h"

namespace {

using App::ArtifactPosition;

// Line 0: [2, 13, -1]; line 1: [5]. Reward 0 (a coin) needs (0,0) and (0,1); reward 1 (a level) needs the
// double three; reward 2 (a roll) needs the joker and line 1.
constexpr const char* kCatalogue = R"([
  {"id":"BOARD","grade":0,"axis":"VERTICAL","diceTiles":[[2,13,-1],[5]],"rewardTiles":[
    {"type":21,"position":"TOP","index":0,"connections":[{"x":0,"y":0},{"x":0,"y":1}]},
    {"type":11,"position":"TOP","index":1,"connections":[{"x":0,"y":1}]},
    {"type":31,"position":"BOTTOM","index":0,"connections":[{"x":0,"y":2},{"x":1,"y":0}]}]}])";

// The member order matters: the frame is created in the stage's scene and the presenter on that
// frame, so the stage must be built first.
class ArtifactBoardPresenterTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;
    Engine::GameObject& frame = stage.scene.CreateObject("ArtifactBoard");
    App::ArtifactBoardPresenter& presenter = frame.AddComponent<App::ArtifactBoardPresenter>();

    ArtifactBoardPresenterTest() {
        App::ArtifactViewBuilder::RegisterTemplates(stage.scene);
        App::ArtifactDatabaseModel::UpdateArtifactTable(kCatalogue);
        // The frame stays inactive while its slots and template names are filled in below; a test
        // activates it once there is a board to draw.
        frame.SetActive(false);
        frame.rect.SetRect(0, 0, 340, 186);
        auto& content = frame.CreateChild("Content");
        content.rect.Anchor(0.5f, 0.5f, 340, 186);
        auto& board = presenter.board;
        board.content = &content;
        // The first pair is spelled out because it alone fixes the element type; the braced ones
        // after it convert to that type. The name "Layout" is also part of the path by which Click
        // finds tiles.
        for (auto [slot, name] : {std::pair{&board.line, "Line"}, {&board.reward, "Reward"}, {&board.layout, "Layout"}}) {
            *slot = &content.CreateChild(name);
            (*slot)->rect.Stretch();
        }
        board.diceTileTemplate = "artifacts/dice_tile";
        board.rewardTileTemplate = "artifacts/reward_tile";
        board.lineTemplate = "artifacts/line";
    }

    // The models are updated first, then the frame is switched off and on, so the presenter gets a
    // new activation even when the board was already open. The step afterwards lets the scene
    // catch up. An id outside the catalogue may be passed as well and gives an empty board.
    void Show(const std::string& id) {
        stage.artifact->ChangeArtifactId(id);
        stage.artifact->UpdateBoard();
        frame.SetActive(false);
        frame.SetActive(true);
        stage.loop.Step();
    }
    // Finds the tile by its line x and its place y in that line, so (0, 2) is "Tile0_2". The
    // result is what the button reports, not whether the tile took the dice; for that, ask
    // Consumed.
    bool Click(int x, int y) {
        auto* tile = frame.Find("Content/Layout/Tile" + std::to_string(x) + "_" + std::to_string(y));
        // A tile that is not there counts as not clicked, and the button is not touched.
        const bool clicked = tile && tile->GetComponent<Engine::Button>()->Click();
        stage.loop.StepFrames(2);
        return clicked;
    }
    // The first dice laid are selected as they stand, even more than the table lets a player pick.
    void Select(const std::vector<int32_t>& faces, int selected) {
        stage.Lay(faces);
        // The flag is set directly on each die, past the table's own selection. The count must not
        // exceed the number of faces laid, since the dice are reached by index.
        for (int i = 0; i < selected; ++i) stage.table->diceList[i].isSelected = true;
    }
    // The tile must exist on the current board, because its info is used without a null check.
    bool Consumed(int x, int y) { return stage.artifact->GetDiceTileInfo({x, y})->isConsumed; }
};

TEST_F(ArtifactBoardPresenterTest, DrawsEveryTileRewardAndLine) {
    Show("BOARD");
    const auto& board = presenter.board;
    ASSERT_EQ(board.diceTileViewList.size(), 2u);
    EXPECT_EQ(board.diceTileViewList[0].size(), 3u);
    EXPECT_EQ(board.rewardTileViewList.size(), 3u);
    // One line is drawn for each reward, not for each connection: the three rewards have five
    // connections between them.
    ASSERT_EQ(board.uiLineList.size(), 3u);
    // The coin's line runs from its two tiles to its place above tile (0,0).
    const std::vector<Engine::Vec2> coinLine = {{-62, 31}, {0, 31}, {-62, 88}};
    EXPECT_EQ(board.uiLineList[0]->Points(), coinLine);
    EXPECT_EQ(board.diceTileViewList[0][1]->textMesh->text(), "3<sprite=6>3");
}

// The board's fit rule and payment, through clicks on its tile views.
TEST_F(ArtifactBoardPresenterTest, PlacementsFollowTheFitRuleAndPayCompletedRewards) {
    Show("BOARD");
    struct Step {
        const char* what;
        std::vector<int32_t> faces;
        int selected;
        int x, y;
        // The tile's state after the click, not whether this click changed it: "a used tile takes
        // no more" expects true although its click does nothing.
        bool usedAfter;
    };
    // The steps share one stage, so their order counts. The refused tries leave (0,1) open until
    // the pair of threes fills it, which completes the level reward and half of the coin; the two
    // on (0,0) then completes the coin. The last step fills only one of the two tiles reward 2
    // needs.
    const Step steps[] = {
        {"no die selected", {2}, 0, 0, 0, false},
        {"a wrong face", {3}, 1, 0, 0, false},
        {"a pair on a plain tile", {2, 2}, 2, 0, 0, false},
        {"one die on a double tile", {3}, 1, 0, 1, false},
        {"three dice on a double tile", {3, 3, 3}, 3, 0, 1, false},
        {"a pair on the double tile", {3, 3}, 2, 0, 1, true},
        {"the first die decides", {2, 6}, 1, 0, 0, true},
        {"a used tile takes no more", {2}, 1, 0, 0, true},
        {"a joker tile takes anything", {6}, 1, 0, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Select(s.faces, s.selected);
        const size_t selectedBefore = stage.table->GetSelectedDiceInfo().size();
        Click(s.x, s.y);
        EXPECT_EQ(Consumed(s.x, s.y), s.usedAfter);
        if (std::string(s.what) == "a used tile takes no more") {
            EXPECT_EQ(stage.table->GetSelectedDiceInfo().size(), selectedBefore) << "the dice stay selected";
        }
    }
    EXPECT_EQ(stage.hero->Level(), 2) << "the double three completed the level reward";
    EXPECT_EQ(stage.hero->Credit(), 1) << "the two and the double three completed the coin";
    EXPECT_TRUE(stage.artifact->rewardList[0].isCollected);
    EXPECT_TRUE(stage.artifact->rewardList[1].isCollected);
    EXPECT_FALSE(stage.artifact->rewardList[2].isCollected) << "line 1 is still open";
    EXPECT_TRUE(presenter.board.rewardTileViewList[0]->collectView->activeSelf());
    EXPECT_FALSE(presenter.board.rewardTileViewList[2]->collectView->activeSelf());
}

TEST_F(ArtifactBoardPresenterTest, AJokerDieFitsAnyOpenTile) {
    Show("BOARD");
    stage.Lay({});
    // The die lands at index 0 because the table was just emptied, and that is the index selected
    // next. One ordinary die is refused on this double tile, so it is the joker flag that lets it
    // in.
    stage.table->AddDice(6, true);
    stage.table->SelectElement(0);
    Click(0, 1);
    EXPECT_TRUE(Consumed(0, 1)) << "a joker die as the first selected die is taken by a double tile too";
}

// A reward without a place is left out of the drawing; the others still show their own rewards.
TEST_F(ArtifactBoardPresenterTest, RewardViewsStayPairedWithTheirOwnRewards) {
    stage.artifact->ChangeArtifactId("BOARD");
    stage.artifact->UpdateBoard();
    // The position is changed both in the artifact's info and in the reward list. The frame is
    // then activated directly, as Show would choose the artifact and update the board again after
    // these edits.
    stage.artifact->currentArtifactInfo->rewardTiles[0].position = "NOWHERE";
    stage.artifact->rewardList[0].position = "NOWHERE";
    frame.SetActive(true);
    stage.loop.Step();
    // With reward 0 left out, view 0 belongs to reward 1 and view 1 to reward 2, so views and
    // rewards no longer share an index.
    ASSERT_EQ(presenter.board.rewardTileViewList.size(), 2u);
    Select({3, 3}, 2);
    Click(0, 1);
    EXPECT_TRUE(presenter.board.rewardTileViewList[0]->collectView->activeSelf())
        << "the first view drawn belongs to the level reward, which was paid";
    EXPECT_FALSE(presenter.board.rewardTileViewList[1]->collectView->activeSelf());
}

// Every stage opens the board page anew: the same artifact's board keeps its views and shows the new
// stage on them; another artifact's board is drawn in their place.
TEST_F(ArtifactBoardPresenterTest, AReopenedBoardKeepsTheSameArtifactsViewsAndShowsTheNewStage) {
    App::ArtifactDatabaseModel::UpdateArtifactTable(R"([
      {"id":"BOARD","grade":0,"axis":"VERTICAL","diceTiles":[[2,13,-1],[5]],"rewardTiles":[
        {"type":21,"position":"TOP","index":0,"connections":[{"x":0,"y":0},{"x":0,"y":1}]},
        {"type":11,"position":"TOP","index":1,"connections":[{"x":0,"y":1}]},
        {"type":31,"position":"BOTTOM","index":0,"connections":[{"x":0,"y":2},{"x":1,"y":0}]}]},
      {"id":"OTHER","grade":0,"axis":"VERTICAL","diceTiles":[[4,4]],"rewardTiles":[
        {"type":21,"position":"TOP","index":0,"connections":[{"x":0,"y":0}]}]}])");
    const auto drawn = [&] {
        size_t n = 0;
        // Children already marked for destruction may still be in the list, so only the others
        // count as drawn.
        for (const auto& child : frame.Find("Content/Layout")->children()) n += !child->IsDestroyRequested();
        return n;
    };
    Show("BOARD");
    // These pointers are kept to compare identity after each reopening; they are not used once
    // another artifact's board has replaced the views.
    auto* tile = presenter.board.diceTileViewList[0][0];
    auto* level = presenter.board.rewardTileViewList[1];
    ASSERT_EQ(drawn(), 4u);
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        // The stage played: a tile used, the level reward paid.
        const int32_t levelBefore = stage.hero->Level();
        Select({2}, 1);
        ASSERT_TRUE(Click(0, 0));
        Select({3, 3}, 2);
        ASSERT_TRUE(Click(0, 1));
        ASSERT_TRUE(tile->consumeView->activeSelf());
        ASSERT_TRUE(level->collectView->activeSelf());
        EXPECT_EQ(stage.hero->Level(), levelBefore + 1) << "the reward paid once";

        // The next stage on the same artifact.
        Show("BOARD");
        EXPECT_EQ(presenter.board.diceTileViewList[0][0], tile) << "the views are kept";
        EXPECT_EQ(presenter.board.rewardTileViewList[1], level);
        EXPECT_EQ(drawn(), 4u) << "nothing drawn twice";
        EXPECT_FALSE(tile->consumeView->activeSelf()) << "the new stage's tile is open";
        EXPECT_FALSE(level->collectView->activeSelf()) << "and its reward unpaid";
        EXPECT_EQ(tile->textMesh->text(), "2");
    }

    Show("OTHER");
    ASSERT_EQ(presenter.board.diceTileViewList.size(), 1u);
    EXPECT_EQ(presenter.board.diceTileViewList[0].size(), 2u);
    EXPECT_EQ(drawn(), 2u) << "the other artifact's board replaces the views";
    // A single four fits (0,1) here, where the former board wanted a pair of threes, so the click
    // is judged by the new artifact's tile.
    Select({4}, 1);
    EXPECT_TRUE(Click(0, 1));
    EXPECT_TRUE(Consumed(0, 1));
    Show("BOARD");
    EXPECT_EQ(drawn(), 4u);
    EXPECT_EQ(presenter.board.diceTileViewList[0][1]->textMesh->text(), "3<sprite=6>3");
}

TEST_F(ArtifactBoardPresenterTest, NoArtifactDrawsNothingAndTakesNoClicks) {
    // A real board is shown first, so that there are views for the unknown artifact to clear away.
    Show("BOARD");
    Show("NOT_IN_THE_CATALOGUE");
    EXPECT_TRUE(presenter.board.diceTileViewList.empty());
    EXPECT_TRUE(presenter.board.rewardTileViewList.empty());
    Select({2}, 1);
    EXPECT_FALSE(Click(0, 0));
    EXPECT_EQ(stage.table->GetSelectedDiceInfo().size(), 1u);
}

}  // namespace
