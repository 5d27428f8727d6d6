/*
 * Checks the adventure board: a path of ten steps, each passed by a high enough die face, with
 * rewards tied to groups of steps. The tests either generate a board from scripted or real random
 * numbers, or write path and rewards straight into the model to get known values.
 * ConsumeBoardByDice marks steps as passed, and IsConsumableBoard and GetCollectedReward then
 * answer from those marks. Copies get a path of their own, so playing on a copy leaves the source
 * as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/model/RandomGenerateService.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/BoardScene.h"

namespace {

using App::AdventureBoardModel;
using App::DiceTileType;
using App::RewardType;
using StageTest::BoardScene;

class AdventureBoardModelTest : public ::testing::Test {
protected:
    BoardScene stage;
    // Shared by all boards that NewBoard makes, so notifications counts changes of any of them. It
    // must stay above board, whose initialiser calls NewBoard and uses both stage and subject.
    std::shared_ptr<App::ChangeSubject> subject = std::make_shared<App::ChangeSubject>();
    int notifications = 0;
    AdventureBoardModel& board = NewBoard("WorldAdventureBoard");

    AdventureBoardModel& NewBoard(const std::string& name) {
        auto& model = stage.scene.CreateObject(name).AddComponent<AdventureBoardModel>();
        model.Injection(std::shared_ptr<App::Service::IRandomGenerateService>(stage.random));
        model.Injection(subject);
        return model;
    }
    void SetUp() override {
        subject->AsObservable().Subscribe([this](const Rx::Unit&) { ++notifications; });
    }
    // A path of these thresholds, none passed.
    void Path(const std::vector<int32_t>& values) {
        // Written straight into the model, so neither a random draw nor a notification takes
        // place.
        board.adventureSequnce = BoardScene::Tiles(DiceTileType::DICE_RANGE, values);
    }
    std::vector<int32_t> Values() const {
        std::vector<int32_t> values;
        for (const auto& step : board.adventureSequnce) values.push_back(step.value);
        return values;
    }
};

TEST_F(AdventureBoardModelTest, GenerateBoardSortsTheDrawnAndPredefinedFacesIntoRisingSteps) {
    // Seven faces are drawn and three are fixed: 5, 6 and 6. Sorted together they give 1, 1, 2, 3,
    // 4, 5, 5, 6, 6, 6.
    stage.random->Push({4, 1, 6, 2, 3, 1, 5});
    board.GenerateBoard(0, 0);
    ASSERT_EQ(stage.random->listCalls.size(), 1u) << "the path is sorted, not shuffled";
    EXPECT_EQ(stage.random->listCalls[0], (StageTest::FakeRandom::ListCall{1, 6, 7}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 1, 2, 3, 4, 5, 5, 6, 6, 6}));
    for (const auto& step : board.adventureSequnce) {
        EXPECT_EQ(step.type, DiceTileType::DICE_RANGE);
        EXPECT_TRUE(step.isUpper);
        // The face a step asks for is kept in value; threshold stays at -1.
        EXPECT_EQ(step.threshold, -1);
        EXPECT_FALSE(step.isConsumed || step.isCollected);
    }
    EXPECT_EQ(notifications, 1);
}

TEST_F(AdventureBoardModelTest, GenerateBoardWithTheRealGeneratorEndsOnTheTwoPredefinedSixes) {
    board.randomGenerator = std::make_shared<App::Service::RandomGenerateService>();
    // Real draws differ from round to round, so only what holds for any draw is checked. Even
    // seven drawn ones leave the fixed 5, 6, 6 at the end, which makes at least three faces of 5
    // or 6.
    for (int round = 0; round < 20; ++round) {
        board.GenerateBoard(0, 0);
        const auto values = Values();
        ASSERT_EQ(values.size(), 10u);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(values[8], 6);
        EXPECT_EQ(values[9], 6);
        EXPECT_GE(std::count(values.begin(), values.end(), 5) + std::count(values.begin(), values.end(), 6),
                  3);
    }
}

TEST_F(AdventureBoardModelTest, ARewardListLongerThanTheBoardIsCut) {
    // Smaller than the number of fixed rewards, so the list is cut to its first two and nothing is
    // left to draw.
    board.rewardSize = 2;
    board.GenerateReward(0, 0);
    ASSERT_EQ(board.rewardList.size(), 2u);
    EXPECT_TRUE(stage.random->weightCalls.empty()) << "no draws when the fixed rewards fill the board";
    EXPECT_EQ(board.rewardList[0].type, RewardType::LEVEL_UP_2);
}

TEST_F(AdventureBoardModelTest, StepsArePassedInOrderByAHighEnoughFace) {
    Path({1, 2, 4, 4, 5, 5, 6, 6, 6, 6});
    // Step 2 asks for a 4: a 3 fails and a 4 passes, and a 5 passes step 3, which also asks for a
    // 4. The failing try comes first because a passed mark stays set. Indexes -1 and 10 lie
    // outside the path and are refused.
    struct Case {
        int32_t index;
        int32_t face;
        bool passes;
    } cases[] = {
        {2, 3, false}, {2, 4, true}, {3, 5, true}, {-1, 6, false}, {10, 6, false}, {9, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(board.ConsumeBoardByDice(c.index, c.face), c.passes);
        // The range is tested before the index is used, so the rows outside the path compare false
        // with false and read nothing.
        EXPECT_EQ(c.index >= 0 && c.index < 10 && board.adventureSequnce[c.index].isConsumed, c.passes);
    }
    EXPECT_EQ(notifications, 0) << "passing a step does not notify";
    // The model does not check the order; that is the next-step test's job.
    EXPECT_TRUE(board.IsConsumableBoard(0));
    // Steps 2, 3 and 9 are passed by now, but 0 and 1 are not, so step 4 has to wait.
    EXPECT_FALSE(board.IsConsumableBoard(4));
}

TEST_F(AdventureBoardModelTest, OnlyTheFirstUnpassedStepIsNext) {
    Path({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    for (int32_t step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        // Runs one index past each end of the path, so -1 and 10 must be refused as well.
        for (int32_t i = -1; i <= 10; ++i) EXPECT_EQ(board.IsConsumableBoard(i), i == step) << i;
        board.ConsumeBoardByDice(step, 1);
    }
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_FALSE(board.IsConsumableBoard(i)) << "all passed: nothing is next";
}

TEST_F(AdventureBoardModelTest, ARewardOnTwoStepsPaysWhenTheSecondIsPassed) {
    Path({1, 2, 3, 4, 5, 6, 6, 6, 6, 6});
    // The lists name the steps that a reward covers. Passing step 1 completes {0, 1} and pays
    // CHANCE_1, while ATTACK_1 still waits for step 2.
    board.rewardList = BoardScene::Rewards({{RewardType::CHANCE_1, {0, 1}}, {RewardType::ATTACK_1, {1, 2}}});
    board.ConsumeBoardByDice(0, 6);
    EXPECT_TRUE(board.GetCollectedReward(0).empty());
    board.ConsumeBoardByDice(1, 2);
    EXPECT_EQ(board.GetCollectedReward(1), (std::vector<RewardType>{RewardType::CHANCE_1}));
}

TEST_F(AdventureBoardModelTest, CopyFromStartsThePathOverWithTheSameSteps) {
    Path({1, 2, 3, 4, 5, 6, 6, 6, 6, 6});
    board.adventureSequnce[0].isUpper = true;
    // The source reward covers no steps; the copy gets them from its own layout, which is why
    // COIN_1 pays there after steps 0 and 1.
    board.rewardList = BoardScene::Rewards({{RewardType::COIN_1, {}}});
    AdventureBoardModel& copy = NewBoard("StageAdventureBoard");
    copy.SetRewardLayout({{0, 1}});
    copy.CopyFrom(board);
    copy.ConsumeBoardByDice(0, 6);
    copy.ConsumeBoardByDice(1, 6);
    EXPECT_EQ(copy.GetCollectedReward(1), (std::vector<RewardType>{RewardType::COIN_1}));
    EXPECT_FALSE(board.adventureSequnce[0].isConsumed);
    EXPECT_FALSE(board.rewardList[0].isCollected);

    // The copy has two passed steps and a collected reward by now, and copying again must clear
    // both.
    copy.CopyFrom(board);
    EXPECT_TRUE(copy.IsConsumableBoard(0));
    EXPECT_TRUE(copy.adventureSequnce[0].isUpper);
    EXPECT_FALSE(copy.rewardList[0].isCollected);
}

}  // namespace
