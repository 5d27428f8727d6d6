/*
 * Clicks tiles of the dungeon board through its presenter and checks the price in hit points, the
 * rewards paid and the warning shown when the hero is too weak. A click fills a tile only if the
 * selected dice fit and the hero has more than 20 hit points; it then costs 20, and rewards
 * completed by the tile follow. The last test goes through the in-game model instead, where the
 * bonus tile is free.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/BoardScene.h"
#include "stage/DungeonBoardPresenter.h"

namespace {

using App::DiceTileType;
using App::RewardType;
using StageTest::BoardScene;

constexpr const char* kHpLimit = "TIP_TOAST_TEXT_DUNGEON_BOARD_HP_LIMIT";

class DungeonBoardPresenterTest : public ::testing::Test {
protected:
    BoardScene stage;
    // The members below are built from stage and from this anchor, so the order of declaration
    // matters.
    Engine::GameObject& anchor = stage.page.CreateChild("DungeonBoard");
    std::vector<App::DiceTileElementView*> tiles = stage.MakeDiceTiles(anchor, 9);
    std::vector<App::RewardTileElementView*> rewards = stage.MakeRewardTiles(anchor, 7);
    App::DungeonBoardPresenter& presenter = anchor.AddComponent<App::DungeonBoardPresenter>();

    // Tile 0 takes a 2 and completes nothing; tile 1 a 4 completing HEART_1; tile 2 a 4 completing HEART_2.
    void SetUp() override {
        presenter.boardTileList = tiles;
        presenter.rewardTileList = rewards;
        stage.dungeon->tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {2, 4, 4, 1, 1, 1, 1, 1, 1});
        stage.dungeon->doubleTilePattern = std::vector<bool>(9, false);
        stage.dungeon->rewardList = BoardScene::Rewards(
            {{RewardType::HEART_1, {1}}, {RewardType::HEART_2, {2}}, {RewardType::COIN_1, {3, 4}}});
        // Activated last, once the tile lists and the board's contents are in place.
        stage.page.SetActive(true);
    }
};

TEST_F(DungeonBoardPresenterTest, FilledTilesCostHitPointsBeforeTheirRewardsArePaid) {
    // The heart cases fix the order of cost and reward. From 60, paying first gives 60 - 20 + 50 =
    // 90, whereas healing first would be clamped to 100 and end at 80. The big heart likewise ends
    // at 100 only because it is applied after the cost.
    struct Case {
        const char* name;
        int32_t hp;
        std::vector<int32_t> faces;
        std::vector<int32_t> selected;
        int32_t tile;
        bool used;
        int32_t hpAfter;
        bool toast;
    } cases[] = {
        {"just above the limit", 21, {2}, {0}, 0, true, 1, false},
        {"at the limit", 20, {2}, {0}, 0, false, 20, true},
        {"at the limit, the selection does not fit", 20, {3}, {0}, 0, false, 20, false},
        {"at the limit, no selection", 20, {2}, {}, 0, false, 20, false},
        {"heart after the cost", 60, {4}, {0}, 1, true, 90, false},
        {"big heart clamped after the cost", 40, {4}, {0}, 2, true, 100, false},
        {"a selection that does not fit", 100, {5}, {0}, 0, false, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board, so used tiles and collected rewards are reset each time.
        // Without this, tile 0 would stay used after the first case and the second would get no
        // toast.
        for (auto& t : stage.dungeon->tileMatrix) t.isConsumed = false;
        for (auto& r : stage.dungeon->rewardList) r.isCollected = false;
        stage.toasts.clear();
        stage.vibration->count = 0;
        stage.hero->SetHp(c.hp);
        stage.Select(c.faces, c.selected);
        tiles[c.tile]->button->Click();
        EXPECT_EQ(stage.dungeon->tileMatrix[c.tile].isConsumed, c.used);
        // Dice and tile go together: a refused click must leave the selected dice unused.
        for (int32_t slot : c.selected) EXPECT_EQ(stage.table->diceList[slot].isConsumed, c.used);
        EXPECT_EQ(stage.hero->Hp(), c.hpAfter);
        // The toast appears only when hit points are the sole obstacle; a selection that does not
        // fit, or no selection, stays silent even at the limit.
        EXPECT_EQ(stage.toasts, c.toast ? std::vector<std::string>{kHpLimit} : std::vector<std::string>{});
        EXPECT_EQ(stage.vibration->count, c.toast ? 1 : 0);
    }
}

TEST_F(DungeonBoardPresenterTest, AUsedUpTileAtTheLimitGivesNoToast) {
    // Used through the model, so the die that would fit meets a tile that cannot be filled anyway,
    // and the limit is not the reason to report.
    stage.dungeon->ConsumeBoard(0);
    stage.hero->SetHp(20);
    stage.Select({2}, {0});
    tiles[0]->button->Click();
    EXPECT_TRUE(stage.toasts.empty());
    EXPECT_EQ(stage.vibration->count, 0);
}

TEST_F(DungeonBoardPresenterTest, TwoTilesFromFullHealthLeaveSixty) {
    stage.Select({1, 1}, {0});
    tiles[3]->button->Click();
    // The first click used up die 0, so the second die has to be selected before tile 4 can be
    // filled.
    stage.table->SelectElement(1);
    tiles[4]->button->Click();
    // Two costs of 20 from the starting 100; the coin reward adds credit, not hit points.
    EXPECT_EQ(stage.hero->Hp(), 60);
    EXPECT_EQ(stage.hero->Credit(), 1) << "the two tiles complete the coin reward";
}

TEST_F(DungeonBoardPresenterTest, TheRandomBonusTileCostsNoHitPoints) {
    // With every other dungeon tile and all quest tiles used up, the random choice has only tile 1
    // left.
    for (int32_t i = 0; i < 9; ++i)
        if (i != 1) stage.dungeon->ConsumeBoard(i);
    for (auto& t : stage.quest->tileMatrix) t.isConsumed = true;
    // Far below the limit for a click, so the tile can be filled only if the bonus skips both
    // check and cost: 1 + 50 = 51.
    stage.hero->SetHp(1);
    stage.inGame->InjectRnadomDiceInfomation();
    EXPECT_TRUE(stage.dungeon->tileMatrix[1].isConsumed);
    EXPECT_EQ(stage.hero->Hp(), 51) << "only the heart it completes";
}

}  // namespace
