/*
 * Exercises the dungeon board's rules on the model alone: generation from settings, using tiles
 * up, copying, and finding a free tile. The fixture replaces the generator with the scene's
 * scripted one and counts notifications through a shared subject. Tests either generate a board or
 * write the tile list directly, which raises no notification, and then compare return values,
 * state and the count.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "stage/BoardScene.h"
#include "stage/model/DungeonBoardModel.h"

namespace {

using App::DiceTileType;
using App::DungeonBoardModel;
using App::RewardType;
using StageTest::BoardScene;

class DungeonBoardModelTest : public ::testing::Test {
protected:
    BoardScene stage;
    std::shared_ptr<App::ChangeSubject> subject = std::make_shared<App::ChangeSubject>();
    int notifications = 0;
    // Members are initialised in order of declaration, and this initialiser uses both stage and
    // subject, so it has to stay below them.
    DungeonBoardModel& board = NewBoard("WorldDungeonBoard");

    // Boards made here share one subject, so the counter adds up the notifications of all of them.
    DungeonBoardModel& NewBoard(const std::string& name) {
        auto& model = stage.scene.CreateObject(name).AddComponent<DungeonBoardModel>();
        // The dungeon board takes no generator injection; its field is replaced directly.
        model.randomGenerator = stage.random;
        model.Injection(subject);
        return model;
    }

    void SetUp() override {
        subject->AsObservable().Subscribe([this](const Rx::Unit&) { ++notifications; });
    }
};

TEST_F(DungeonBoardModelTest, GenerationReadsTheDungeonSettings) {
    // Nine equal keys leave the shuffled faces in the order 1 to 6, then 1, 2, 3. The tile shuffle
    // uses up the queue, so the reward shuffle finds it empty.
    stage.random->Push({0, 0, 0, 0, 0, 0, 0, 0, 0});  // shuffle keys only: nine faces are predefined
    stage.random->PushIndexes({0, 0, 0, 0, 0});
    board.GenerateBoard(0, 0);
    board.GenerateReward(0, 0);

    ASSERT_EQ(stage.random->listCalls.size(), 2u) << "one shuffle for the tiles, one for the rewards";
    EXPECT_EQ(stage.random->listCalls[0].count, 9) << "no faces are drawn when the world predefines all nine";
    std::vector<int32_t> faces;
    for (const auto& tile : board.tileMatrix) faces.push_back(tile.value);
    EXPECT_EQ(faces, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(board.doubleTilePattern,
              (std::vector<bool>{true, true, true, false, false, false, false, false, false}));
    // One weighted call with a single weight: index 0 is the only choice it offers, in line with
    // the queued zeros.
    EXPECT_EQ(stage.random->weightCalls, (std::vector<std::vector<int32_t>>{{5}}));
    std::vector<RewardType> types;
    for (const auto& reward : board.rewardList) types.push_back(reward.type);
    EXPECT_EQ(types,
              (std::vector<RewardType>{RewardType::ATTACK_3, RewardType::ATTACK_3, RewardType::ATTACK_3,
                                       RewardType::ATTACK_3, RewardType::ATTACK_3, RewardType::HEART_2,
                                       RewardType::HEART_2}));
    // Two generation calls, two notifications.
    EXPECT_EQ(notifications, 2);
}

TEST_F(DungeonBoardModelTest, GenerationRejectsAShortDoublePattern) {
    // The exception has to come before the board is touched: the tile list stays empty and nobody
    // is notified.
    EXPECT_THROW(board.GenerateBoard(1, 0), std::out_of_range);
    EXPECT_TRUE(board.tileMatrix.empty());
    EXPECT_EQ(notifications, 0);
}

TEST_F(DungeonBoardModelTest, ConsumeBoardTellsWhetherItUsedTheTileUp) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    // The cases run in order on one board and build on each other, and the notification count is a
    // running total. Tile 4 succeeds once and is refused the second time; 9 and -1 lie just
    // outside the nine tiles and are refused without an exception; tile 0 then raises the total to
    // 2.
    struct Case {
        int32_t index;
        bool result;
        int notifications;
    } cases[] = {
        {4, true, 1}, {4, false, 1}, {9, false, 1}, {-1, false, 1}, {0, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(board.ConsumeBoard(c.index), c.result);
        EXPECT_EQ(notifications, c.notifications);
    }
    EXPECT_TRUE(board.tileMatrix[4].isConsumed);
    EXPECT_FALSE(board.IsConsumableBoard(4));
}

TEST_F(DungeonBoardModelTest, WorkingCopyPlaysWithItsOwnConnections) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    board.doubleTilePattern = std::vector<bool>(9, false);
    // The source rewards have no connections, so the lines that complete them can come only from
    // the copy's layout.
    board.rewardList = BoardScene::Rewards({{RewardType::HEART_1, {}}, {RewardType::COIN_1, {}}});

    DungeonBoardModel& copy = NewBoard("StageDungeonBoard");
    copy.SetRewardLayout({{0, 4, 8}, {2, 4, 6}});
    copy.CopyFrom(board);
    // Tiles 0 and 8 leave the first line, 0-4-8, one tile short, so nothing is collected yet.
    for (int32_t tile : {0, 8}) copy.ConsumeBoard(tile);
    EXPECT_TRUE(copy.GetCollectedReward(8).empty());
    copy.ConsumeBoard(4);
    // Tile 4 lies on both lines but completes only the first; the coin's line still lacks 2 and 6.
    EXPECT_EQ(copy.GetCollectedReward(4), (std::vector<RewardType>{RewardType::HEART_1}));
    // Playing on the copy must not reach back into the source, neither its tiles nor its rewards.
    EXPECT_FALSE(board.tileMatrix[4].isConsumed);
    EXPECT_FALSE(board.rewardList[0].isCollected);
}

TEST_F(DungeonBoardModelTest, GetUnconsumeIndexIsMinusOneOnAUsedUpBoard) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    // Leaves exactly one free tile, so the answer must be 8 however the model picks among free
    // ones.
    for (int32_t i = 0; i < 8; ++i) board.ConsumeBoard(i);
    EXPECT_EQ(board.GetUnconsumeIndex(), 8);
    board.ConsumeBoard(8);
    EXPECT_EQ(board.GetUnconsumeIndex(), -1);
}

}  // namespace
