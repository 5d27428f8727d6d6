/*
 * Checks the quest board model: drawing faces and rewards, copying a board for play, using up
 * tiles and paying the rewards connected to them. A scripted generator makes the draws
 * predictable; its answers are queued before the call and its recorded calls are read afterwards.
 * Two boards appear in the copy test, one as the world's source and one as the copy that is played
 * on. Payment takes two calls in order: ConsumeBoard marks the tile, then GetCollectedReward
 * reports what that tile completed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/model/RandomGenerateService.h"
#include "stage/BoardScene.h"
#include "stage/model/QuestBoardModel.h"

namespace {

using App::DiceTileType;
using App::QuestBoardModel;
using App::RewardType;
using StageTest::BoardScene;

class QuestBoardModelTest : public ::testing::Test {
protected:
    BoardScene stage;
    std::shared_ptr<App::ChangeSubject> subject = std::make_shared<App::ChangeSubject>();
    int notifications = 0;
    // This initialiser calls NewBoard, which uses the scene and its generator, so it has to stay
    // below the stage member.
    QuestBoardModel& board = NewBoard("WorldQuestBoard");

    // Every board made here shares the scene's one scripted generator, so queued answers go to
    // whichever board draws first. No change subject is injected; a test that counts notifications
    // calls Observe for that.
    QuestBoardModel& NewBoard(const std::string& name) {
        auto& model = stage.scene.CreateObject(name).AddComponent<QuestBoardModel>();
        model.Injection(std::shared_ptr<App::Service::IRandomGenerateService>(stage.random));
        return model;
    }
    // Meant to be called once per test: the subject is shared, so a second call would add another
    // subscription and count each emission twice.
    void Observe(QuestBoardModel& model) {
        model.Injection(subject);
        subject->AsObservable().Subscribe([this](const Rx::Unit&) { ++notifications; });
    }
    static std::vector<int32_t> Faces(const QuestBoardModel& model) {
        std::vector<int32_t> faces;
        for (const auto& tile : model.tileMatrix) faces.push_back(tile.value);
        return faces;
    }
    static std::vector<RewardType> Types(const QuestBoardModel& model) {
        std::vector<RewardType> types;
        for (const auto& reward : model.rewardList) types.push_back(reward.type);
        return types;
    }
};

TEST_F(QuestBoardModelTest, GenerateBoardDrawsTheMissingFacesAndShufflesThemWithThePredefinedOnes) {
    Observe(board);
    // World 0 predefines two sixes, which leaves 9 - 2 = 7 faces to draw.
    stage.random->Push({1, 2, 3, 4, 5, 1, 2});        // the seven faces world 0 does not predefine
    // The tiles are ordered by ascending key. The drawn faces come first and the predefined ones
    // last, 1 2 3 4 5 1 2 6 6, so falling keys turn the row round to 6 6 2 1 5 4 3 2 1.
    stage.random->Push({8, 7, 6, 5, 4, 3, 2, 1, 0});  // shuffle keys: the reverse order
    board.GenerateBoard(0, 3);

    ASSERT_EQ(stage.random->listCalls.size(), 2u);
    // The recorded call reads as lowest face, highest face and count, both bounds included.
    EXPECT_EQ(stage.random->listCalls[0], (StageTest::FakeRandom::ListCall{1, 6, 7}));
    EXPECT_EQ(stage.random->listCalls[1].count, 9);
    EXPECT_EQ(Faces(board), (std::vector<int32_t>{6, 6, 2, 1, 5, 4, 3, 2, 1}));
    for (const auto& tile : board.tileMatrix) {
        EXPECT_EQ(tile.type, DiceTileType::DICE);
        EXPECT_FALSE(tile.isDouble || tile.isJocker || tile.isUpper || tile.isCollected || tile.isConsumed);
        EXPECT_EQ(tile.threshold, -1);
    }
    // The pattern is the world's, row by row, whatever the faces' order.
    EXPECT_EQ(board.doubleTilePattern,
              (std::vector<bool>{false, true, false, false, false, false, true, false, true}));
    // The whole board is announced once, not tile by tile.
    EXPECT_EQ(notifications, 1);
}

TEST_F(QuestBoardModelTest, GenerateBoardWithTheRealGeneratorKeepsThePredefinedFaces) {
    board.randomGenerator = std::make_shared<App::Service::RandomGenerateService>();
    // The faces are random here, so the test repeats and checks just what must hold on each round.
    for (int round = 0; round < 20; ++round) {
        board.GenerateBoard(0, round);
        const auto faces = Faces(board);
        ASSERT_EQ(faces.size(), 9u);
        // At least two rather than exactly two, because a drawn face may be a six as well.
        EXPECT_GE(std::count(faces.begin(), faces.end(), 6), 2);
        EXPECT_TRUE(std::all_of(faces.begin(), faces.end(), [](int32_t f) { return f >= 1 && f <= 6; }));
    }
}

TEST_F(QuestBoardModelTest, GenerateBoardRejectsSettingsThatDoNotFitTheBoard) {
    // A valid board is generated first, so that there is a state for the failed calls to leave
    // untouched.
    board.GenerateBoard(0, 0);
    const auto before = board.tileMatrix;
    struct Case {
        const char* name;
        int32_t world;
    } cases[] = {
        {"ten predefined faces on nine tiles", 1},
        {"a world without a double pattern", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(board.GenerateBoard(c.world, 0), std::out_of_range);
        EXPECT_EQ(board.tileMatrix, before) << "a failed generation leaves the board as it was";
    }
}

TEST_F(QuestBoardModelTest, GenerateRewardDrawsOnlyAmongPositiveWeightsAndAddsTheFixedRewards) {
    Observe(board);
    // Two tiles exist already, with connections but no reward type; the generation has to fill
    // these and append the others.
    board.rewardList = BoardScene::Rewards({{RewardType::NONE, {0, 1, 2}}, {RewardType::NONE, {4}}});
    // An index points into the weights that remain after the zero one is dropped: 0 is COIN_1 with
    // weight 3, 1 is LEVEL_UP_1 with weight 1. Six draws and one fixed reward make the seven
    // tiles.
    stage.random->PushIndexes({0, 1, 0, 0, 1, 1});
    board.GenerateReward(0, 0);

    // All six draws are asked for in a single call, so the weights are recorded once.
    ASSERT_EQ(stage.random->weightCalls.size(), 1u);
    EXPECT_EQ(stage.random->weightCalls[0], (std::vector<int32_t>{3, 1}))
        << "ATTACK_1 weighs 0 and is left out";
    // The shuffle keys are all 0 here, so the draws come first in drawing order and the fixed reward last.
    EXPECT_EQ(Types(board),
              (std::vector<RewardType>{RewardType::COIN_1, RewardType::LEVEL_UP_1, RewardType::COIN_1,
                                       RewardType::COIN_1, RewardType::LEVEL_UP_1, RewardType::LEVEL_UP_1,
                                       RewardType::HEART_1}));
    EXPECT_EQ(board.rewardList[0].connectedBoardList, (std::vector<int32_t>{0, 1, 2}))
        << "existing tiles are reused";
    EXPECT_EQ(board.rewardList[1].connectedBoardList, (std::vector<int32_t>{4}));
    EXPECT_TRUE(std::none_of(board.rewardList.begin(), board.rewardList.end(),
                             [](const auto& r) { return r.isCollected; }));
    EXPECT_EQ(notifications, 1);
}

TEST_F(QuestBoardModelTest, GenerateRewardKeepsOnlyAsManyTilesAsTypes) {
    // With a size of 0 and one fixed reward nothing is left to draw. The list ends at one entry,
    // so the second of the two old tiles goes and the first takes the fixed type.
    board.rewardSize = 0;
    board.rewardList = BoardScene::Rewards({{RewardType::COIN_1, {0}}, {RewardType::COIN_1, {1}}});
    board.GenerateReward(0, 0);
    EXPECT_EQ(Types(board), (std::vector<RewardType>{RewardType::HEART_1}))
        << "a fixed list longer than the board keeps its types, and surplus tiles fall away";
}

TEST_F(QuestBoardModelTest, GenerateRewardNeedsAPositiveWeightWhenDrawsAreNeeded) {
    auto settings = StageTest::BoardWorldSettings();
    // The one entry left has weight 0, so filtering leaves nothing to choose from while tiles
    // still need a type.
    settings["WORLD_PRECONDITION_LIST"][0]["PREDEFINE_QUEST_REWARD_PROB_LIST"] =
        nlohmann::json::parse(R"([{"type": 21, "prob": 0}])");
    App::WorldSettingModel::UpdateSetting(settings.dump());
    EXPECT_THROW(board.GenerateReward(0, 0), std::out_of_range);
}

// A copy takes the faces, the joker marks and the double pattern, but opens every tile. Rewards
// take type and collected state from the source and keep the copy's own connections.
TEST_F(QuestBoardModelTest, CopyFromMakesAFreshIndependentWorkingCopy) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    board.tileMatrix[2].isConsumed = true;
    board.tileMatrix[3].isCollected = true;
    board.tileMatrix[4].isJocker = true;
    board.doubleTilePattern = {true, false, false, false, false, false, false, false, true};
    board.rewardList = BoardScene::Rewards(
        {{RewardType::COIN_2, {}}, {RewardType::ATTACK_4, {}}, {RewardType::HEART_1, {}}});
    board.rewardList[1].isCollected = true;

    QuestBoardModel& copy = NewBoard("StageQuestBoard");
    Observe(copy);
    // The layout comes before the copy because it decides how many reward tiles there are: three
    // source rewards meet two tiles, and the third is dropped.
    copy.SetRewardLayout({{0, 1, 2}, {4}});
    // Zeroed after the layout is set, so that just the copying is measured.
    notifications = 0;
    copy.CopyFrom(board);

    EXPECT_EQ(notifications, 0) << "CopyFrom does not notify";
    ASSERT_EQ(copy.tileMatrix.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.tileMatrix[i], App::DiceTileInfo(board.tileMatrix[i], true));
        EXPECT_FALSE(copy.tileMatrix[i].isConsumed || copy.tileMatrix[i].isCollected);
    }
    EXPECT_TRUE(copy.tileMatrix[4].isJocker);
    EXPECT_EQ(copy.doubleTilePattern, board.doubleTilePattern);
    // The working copy keeps its own two reward tiles with their connections; the third type has no tile.
    ASSERT_EQ(copy.rewardList.size(), 2u);
    EXPECT_EQ(copy.rewardList[0].type, RewardType::COIN_2);
    EXPECT_EQ(copy.rewardList[0].connectedBoardList, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(copy.rewardList[1].type, RewardType::ATTACK_4);
    // Unlike the marks on the dice tiles, a reward's collected state is carried over.
    EXPECT_TRUE(copy.rewardList[1].isCollected);
    EXPECT_EQ(copy.rewardList[1].connectedBoardList, (std::vector<int32_t>{4}));
    EXPECT_TRUE(board.rewardList[0].connectedBoardList.empty()) << "the world board never gets the layout";

    copy.ConsumeBoard(0);
    copy.GetCollectedReward(4);
    EXPECT_FALSE(board.tileMatrix[0].isConsumed) << "playing the copy leaves the world's board alone";
    EXPECT_FALSE(board.rewardList[0].isCollected);

    // A retry starts again from the same faces, all open.
    copy.CopyFrom(board);
    EXPECT_FALSE(copy.tileMatrix[0].isConsumed);
    EXPECT_EQ(copy.tileMatrix[0].value, 1);
}

TEST_F(QuestBoardModelTest, RewardsArePaidWhenTheirLastTileIsUsedUp) {
    // One move: the tile to use up and the rewards that this very move must pay, empty if it
    // completes none.
    struct Step {
        int32_t tile;
        std::vector<RewardType> paid;
    };
    // The steps of a case run in order on the same board, so tiles used up earlier count towards
    // later ones.
    struct Case {
        const char* name;
        std::vector<std::pair<RewardType, std::vector<int32_t>>> rewards;
        std::vector<Step> steps;
    } cases[] = {
        {"a row in any order",
         {{RewardType::COIN_1, {0, 1, 2}}},
         {{2, {}}, {0, {}}, {1, {RewardType::COIN_1}}}},
        {"a single tile",
         {{RewardType::COIN_1, {0, 1, 2}}, {RewardType::HEART_1, {4}}},
         {{4, {RewardType::HEART_1}}}},
        {"one tile completing two rewards pays both in reward order",
         {{RewardType::ATTACK_2, {1, 2}}, {RewardType::COIN_1, {0, 1, 2}}, {RewardType::LEVEL_UP_1, {0, 1}}},
         {{0, {}}, {2, {}}, {1, {RewardType::ATTACK_2, RewardType::COIN_1, RewardType::LEVEL_UP_1}}}},
        {"a tile not in the reward completes nothing",
         {{RewardType::COIN_1, {3}}},
         {{5, {}}, {3, {RewardType::COIN_1}}}},
        {"a connection outside the board is never done", {{RewardType::COIN_1, {8, 9}}}, {{8, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
        board.rewardList = BoardScene::Rewards(c.rewards);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.tile);
            // The tile is marked before the rewards are asked for. In the first case tiles 2 and 0
            // pay nothing, and tile 1 completes 0, 1, 2 and pays COIN_1.
            board.ConsumeBoard(step.tile);
            EXPECT_EQ(board.GetCollectedReward(step.tile), step.paid);
        }
        for (size_t j = 0; j < board.rewardList.size(); ++j) {
            // A reward is matched to the steps by its type, which works as long as no type occurs
            // twice within one case.
            const bool paid = std::any_of(c.steps.begin(), c.steps.end(), [&](const Step& s) {
                return std::find(s.paid.begin(), s.paid.end(), c.rewards[j].first) != s.paid.end();
            });
            EXPECT_EQ(board.rewardList[j].isCollected, paid) << "reward " << j;
        }
    }
}

TEST_F(QuestBoardModelTest, ARewardIsPaidOnlyOnce) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    board.rewardList = BoardScene::Rewards({{RewardType::COIN_1, {4}}});
    board.ConsumeBoard(4);
    EXPECT_EQ(board.GetCollectedReward(4), (std::vector<RewardType>{RewardType::COIN_1}));
    // Tile 4 is still used up and the reward still complete; the collected mark left by the first
    // call is what keeps it from being paid again.
    EXPECT_TRUE(board.GetCollectedReward(4).empty());
}

TEST_F(QuestBoardModelTest, TileQueriesAnswerOutsideTheBoardWithoutFailing) {
    Observe(board);
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    board.doubleTilePattern = {false, true, false, false, false, false, false, false, true};
    // Collected and consumed are separate marks. Either one closes a tile, as rows 3 and 5 of the
    // table expect, yet its information can still be read.
    board.tileMatrix[3].isCollected = true;
    board.tileMatrix[5].isConsumed = true;
    struct Case {
        int32_t index;
        bool consumable;
        bool hasTile;
        bool isDouble;
    } cases[] = {
        {0, true, true, false}, {1, true, true, true},    {3, false, true, false},   {5, false, true, false},
        {8, true, true, true},  {9, false, false, false}, {-1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(board.IsConsumableBoard(c.index), c.consumable);
        EXPECT_EQ(board.GetDiceTileInfo(c.index).has_value(), c.hasTile);
        EXPECT_EQ(board.GetDiceDoubleInfo(c.index), c.isDouble);
    }
    board.ConsumeBoard(9);
    board.ConsumeBoard(-1);
    EXPECT_EQ(notifications, 0) << "an index outside the board is ignored";
    board.ConsumeBoard(0);
    EXPECT_TRUE(board.tileMatrix[0].isConsumed);
    EXPECT_EQ(notifications, 1);
}

TEST_F(QuestBoardModelTest, GetUnconsumeIndexPicksOnlyOpenTiles) {
    board.tileMatrix = BoardScene::Tiles(DiceTileType::DICE, {1, 2, 3, 4, 5, 6, 1, 2, 3});
    for (auto& tile : board.tileMatrix) tile.isConsumed = true;
    // With every tile used up there is no index to return, and -1 stands for that.
    EXPECT_EQ(board.GetUnconsumeIndex(), -1);

    for (int32_t open : {1, 3, 7}) board.tileMatrix[static_cast<size_t>(open)].isConsumed = false;
    std::vector<int32_t> seen;
    // The pick is random, so it is repeated. If the three open tiles are equally likely, the
    // chance that 60 picks miss one of them is below one in ten billion.
    for (int i = 0; i < 60; ++i) seen.push_back(board.GetUnconsumeIndex());
    for (int32_t open : {1, 3, 7}) EXPECT_NE(std::find(seen.begin(), seen.end(), open), seen.end()) << open;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int32_t i) { return i == 1 || i == 3 || i == 7; }));
}

TEST_F(QuestBoardModelTest, RestoreBoardTakesASavedBoardAsItStands) {
    Observe(board);
    auto tiles = BoardScene::Tiles(DiceTileType::DICE, {3, 3, 3, 1, 1, 1, 2, 2, 2});
    // A pattern of nothing but doubles and a single reward differ from what generation gives for
    // world 0, and both must come back unchanged.
    std::vector<bool> pattern(9, true);
    auto rewards = BoardScene::Rewards({{RewardType::DIAMOND_1, {}}});
    board.RestoreBoard(tiles, pattern, rewards);
    EXPECT_EQ(board.tileMatrix, tiles);
    EXPECT_EQ(board.doubleTilePattern, pattern);
    EXPECT_EQ(Types(board), (std::vector<RewardType>{RewardType::DIAMOND_1}));
    EXPECT_EQ(notifications, 1);
}

// A new layout replaces the connections by position. Two typed tiles meet three groups, so the
// third tile is added with type NONE until a reward is assigned.
TEST_F(QuestBoardModelTest, SetRewardLayoutKeepsTheTypesOfExistingTiles) {
    board.rewardList = BoardScene::Rewards({{RewardType::COIN_1, {}}, {RewardType::HEART_1, {}}});
    board.SetRewardLayout({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
    EXPECT_EQ(Types(board),
              (std::vector<RewardType>{RewardType::COIN_1, RewardType::HEART_1, RewardType::NONE}));
    EXPECT_EQ(board.rewardList[2].connectedBoardList, (std::vector<int32_t>{6, 7, 8}));
}

TEST_F(QuestBoardModelTest, InjectionRefusesNull) {
    EXPECT_THROW(board.Injection(App::ChangeSubjectPtr{}), std::logic_error);
    EXPECT_THROW(board.Injection(std::shared_ptr<App::Service::IRandomGenerateService>{}), std::logic_error);
}

}  // namespace
