/*
 * Checks a board of ten coin slots that take die faces, and the rewards that pay once their
 * connected slots are filled. The fixture builds a board in a scene, hands it a scripted generator
 * and a change subject, and counts what the subject sends. A typical test calls GenerateBoard for
 * ten empty slots, fills some with CollectBoardByDice, then reads the slot list,
 * IsCollectableBoard or GetCollectedReward. The copy test puts a second board on the same subject.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "stage/BoardScene.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::DiceTileType;
using App::ReinforceBoardModel;
using App::RewardType;
using StageTest::BoardScene;

class ReinforceBoardModelTest : public ::testing::Test {
protected:
    BoardScene stage;
    std::shared_ptr<App::ChangeSubject> subject = std::make_shared<App::ChangeSubject>();
    int notifications = 0;
    // Must stay below stage and subject: members initialize in declaration order, and NewBoard
    // uses both.
    ReinforceBoardModel& board = NewBoard("WorldReinforceBoard");

    ReinforceBoardModel& NewBoard(const std::string& name) {
        auto& model = stage.scene.CreateObject(name).AddComponent<ReinforceBoardModel>();
        model.Injection(std::shared_ptr<App::Service::IRandomGenerateService>(stage.random));
        model.Injection(subject);
        return model;
    }
    void SetUp() override {
        subject->AsObservable().Subscribe([this](const Rx::Unit&) { ++notifications; });
    }
};

TEST_F(ReinforceBoardModelTest, GenerateBoardLaysTenEmptyCoinSlots) {
    board.GenerateBoard(0, 4);
    ASSERT_EQ(board.reinforceSequnce.size(), 10u);
    for (const auto& slot : board.reinforceSequnce) {
        EXPECT_EQ(slot.type, DiceTileType::COIN);
        EXPECT_EQ(slot.value, -1);
        EXPECT_FALSE(slot.isCollected || slot.isConsumed || slot.isUpper);
    }
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(board.IsCollectableBoard(0));
}

TEST_F(ReinforceBoardModelTest, GenerateRewardReadsTheReinforceSettings) {
    stage.random->PushIndexes({1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0});
    board.GenerateReward(0, 0);
    // One weighted draw is expected for the whole call, with the two weights 2 and 2.
    EXPECT_EQ(stage.random->weightCalls, (std::vector<std::vector<int32_t>>{{2, 2}}));
    ASSERT_EQ(board.rewardList.size(), 12u);
    EXPECT_EQ(board.rewardList[0].type, RewardType::COIN_2);
    EXPECT_EQ(board.rewardList[1].type, RewardType::CHANCE_1);
    EXPECT_EQ(board.rewardList[11].type, RewardType::DIAMOND_1);
    EXPECT_THROW(board.GenerateReward(1, 0), std::out_of_range) << "world 1 weighs every reward 0";
}

TEST_F(ReinforceBoardModelTest, OnlyTheFirstEmptySlotIsCollectable) {
    board.GenerateBoard(0, 0);
    struct Case {
        std::vector<int32_t> filled;
        int32_t next;  // -1: none
    } cases[] = {
        {{}, 0}, {{0}, 1}, {{0, 1, 2}, 3}, {{1}, 0}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1},
    };
    // Slots are filled in the listed order, so {1} leaves slot 0 as the first empty one. With all
    // ten filled, next is -1 and no index may pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        board.GenerateBoard(0, 0);
        for (int32_t slot : c.filled) board.CollectBoardByDice(slot, 3);
        // Runs from -1 to 10 to try one index below and one above the ten slots.
        for (int32_t i = -1; i <= 10; ++i)
            EXPECT_EQ(board.IsCollectableBoard(i), c.next >= 0 && i == c.next) << i;
    }
}

TEST_F(ReinforceBoardModelTest, CollectBoardByDiceFillsTheSlotWithTheFace) {
    board.GenerateBoard(0, 0);
    // GenerateBoard has just notified once, so the count restarts here to cover the fills alone.
    notifications = 0;
    EXPECT_EQ(board.CollectBoardByDice(0, 5), 5);
    EXPECT_TRUE(board.reinforceSequnce[0].isCollected);
    EXPECT_EQ(board.reinforceSequnce[0].value, 5);
    EXPECT_EQ(board.CollectBoardByDice(10, 5), -1);
    EXPECT_EQ(board.CollectBoardByDice(-1, 5), -1);
    EXPECT_EQ(notifications, 0) << "filling a slot does not notify";
}

TEST_F(ReinforceBoardModelTest, RewardsAlongTheTrackPayWhenTheirSlotsAreFilled) {
    board.GenerateBoard(0, 0);
    // Slot 0 completes COIN_1 alone. ATTACK_5 needs slots 0 to 4, so slot 4 completes it together
    // with LEVEL_UP_1, and the two come back in list order.
    board.rewardList = BoardScene::Rewards(
        {{RewardType::COIN_1, {0}}, {RewardType::ATTACK_5, {0, 1, 2, 3, 4}}, {RewardType::LEVEL_UP_1, {4}}});
    EXPECT_EQ(board.CollectBoardByDice(0, 1), 1);
    EXPECT_EQ(board.GetCollectedReward(0), (std::vector<RewardType>{RewardType::COIN_1}));
    for (int32_t slot = 1; slot < 4; ++slot) {
        board.CollectBoardByDice(slot, 2);
        // COIN_1 is complete by now but is not returned again, because it is not connected to the
        // slot asked about.
        EXPECT_TRUE(board.GetCollectedReward(slot).empty()) << slot;
    }
    board.CollectBoardByDice(4, 6);
    EXPECT_EQ(board.GetCollectedReward(4),
              (std::vector<RewardType>{RewardType::ATTACK_5, RewardType::LEVEL_UP_1}));
}

TEST_F(ReinforceBoardModelTest, CopyFromEmptiesTheSlotsAndKeepsTheOwnConnections) {
    board.GenerateBoard(0, 0);
    board.rewardList = BoardScene::Rewards({{RewardType::COIN_2, {}}, {RewardType::HEART_1, {}}});
    board.CollectBoardByDice(0, 4);

    ReinforceBoardModel& copy = NewBoard("StageReinforceBoard");
    // The source rewards have no connections. After the copy, reward 1 must have the source's type
    // HEART_1 and this board's own connections {0, 1}.
    copy.SetRewardLayout({{0}, {0, 1}});
    notifications = 0;
    copy.CopyFrom(board);
    EXPECT_EQ(notifications, 0);
    ASSERT_EQ(copy.reinforceSequnce.size(), 10u);
    EXPECT_FALSE(copy.reinforceSequnce[0].isCollected);
    EXPECT_EQ(copy.rewardList[1].type, RewardType::HEART_1);
    EXPECT_EQ(copy.rewardList[1].connectedBoardList, (std::vector<int32_t>{0, 1}));

    // The copy puts a 6 in its slot 0 while the source keeps its 4, which shows that the boards do
    // not share slots.
    copy.CollectBoardByDice(0, 6);
    EXPECT_EQ(board.reinforceSequnce[1].isCollected, false);
    EXPECT_EQ(board.reinforceSequnce[0].value, 4) << "the world board is untouched by the copy's play";
}

}  // namespace
