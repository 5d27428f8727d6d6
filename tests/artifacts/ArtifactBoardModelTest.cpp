/*
 * Checks how a board is built from the artifact catalogue and how its rewards are paid. Each test
 * loads the same small catalogue, picks an artifact by id and calls UpdateBoard, which fills the
 * tiles and rewards. A placement is then played in the order the model needs: UpdateExtraData
 * stores the face, ConsumeBoard uses up the tile, and the extra data and collected rewards are
 * read last. Positions are a line number x and a place y within that line.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "engine/Log.h"
#include "stage/StageScene.h"

namespace {

using App::ArtifactBoardModel;
using App::ArtifactPosition;
using App::RewardType;

// Two lines: [1, 13, 0] and [-1, 4]. Rewards: 0 needs (0,0)+(0,1); 1 needs (0,1) alone; 2 needs (0,1)+(1,1);
// 3 is connected only to the gap (0,2).
constexpr const char* kCatalogue = R"([
  {"id":"BOARD","grade":0,"axis":"VERTICAL","diceTiles":[[1,13,0],[-1,4]],"rewardTiles":[
    {"type":21,"position":"TOP","index":0,"connections":[{"x":0,"y":0},{"x":0,"y":1}]},
    {"type":31,"position":"TOP","index":1,"connections":[{"x":0,"y":1}]},
    {"type":11,"position":"BOTTOM","index":1,"connections":[{"x":0,"y":1},{"x":1,"y":1}]},
    {"type":51,"position":"TOP","index":2,"connections":[{"x":0,"y":2}]}]},
  {"id":"SMALL","grade":1,"axis":"HORIZONTAL","diceTiles":[[5]],"rewardTiles":[]}])";

class ArtifactBoardModelTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;
    // Refers to the board owned by the stage, so stage must be declared before it.
    ArtifactBoardModel& board = *stage.artifact;

    // The table is set through a static call and not on this fixture's board, so it is loaded
    // afresh for every test.
    ArtifactBoardModelTest() { App::ArtifactDatabaseModel::UpdateArtifactTable(kCatalogue); }

    // Changing the id comes first, as UpdateBoard builds whatever artifact is chosen at that
    // moment.
    void Build(const std::string& id) {
        board.ChangeArtifactId(id);
        board.UpdateBoard();
    }
    // An empty value becomes -99, which no step uses as a face, so a missing one shows up in the
    // comparison. A value stored as anything but int32_t makes any_cast throw.
    static std::vector<int32_t> Ints(const std::vector<std::any>& values) {
        std::vector<int32_t> ints;
        for (const auto& v : values) ints.push_back(v.has_value() ? std::any_cast<int32_t>(v) : -99);
        return ints;
    }
};

TEST_F(ArtifactBoardModelTest, TileCodesBecomeTiles) {
    struct Case {
        int32_t code;
        int32_t value;
        bool isDouble, isJocker, isConsumed;
    };
    // The last digit is the value and a ten in front makes a double: 13 is a double 3. Code 0 is a
    // gap, used up from the start, while 10 is a real double of value 0. Every negative code is a
    // joker and never a double, so -13 keeps only its remainder, -3.
    const Case cases[] = {{3, 3, false, false, false},  {13, 3, true, false, false}, {10, 0, true, false, false},
                          {0, 0, false, false, true},   {-1, -1, false, true, false}, {-13, -3, false, true, false},
                          {9, 9, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const App::DiceTileInfo tile = ArtifactBoardModel::TileFromCode(c.code);
        EXPECT_EQ(tile.type, App::DiceTileType::DICE);
        EXPECT_EQ(tile.value, c.value);
        EXPECT_EQ(tile.isDouble, c.isDouble);
        EXPECT_EQ(tile.isJocker, c.isJocker);
        EXPECT_EQ(tile.isConsumed, c.isConsumed);
        EXPECT_FALSE(tile.isUpper);
        EXPECT_FALSE(tile.isCollected);
        EXPECT_EQ(tile.threshold, 0);
    }
}

TEST_F(ArtifactBoardModelTest, UpdateBoardCopiesTheCatalogueEntryAndNotifies) {
    int notified = 0;
    // Subscribed before the board is built, so the count covers that one build.
    auto subscription = stage.inGame->Subject->AsObservable().Subscribe([&](const Rx::Unit&) { ++notified; });
    Build("BOARD");
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(board.currentArtifactInfo);
    EXPECT_EQ(board.currentArtifactInfo->id, "BOARD");
    ASSERT_EQ(board.tileMatrix.size(), 2u);
    EXPECT_EQ(board.tileMatrix[0].size(), 3u);
    EXPECT_EQ(board.tileMatrix[1].size(), 2u);
    ASSERT_EQ(board.rewardList.size(), 4u);
    EXPECT_EQ(board.rewardList[2].type, RewardType::LEVEL_UP_1);
    EXPECT_FALSE(board.rewardList[2].extraData.has_value());
    subscription.Dispose();
}

// A board left from another artifact must not stay playable while nothing of it is drawn.
TEST_F(ArtifactBoardModelTest, AnUnknownEquippedIdClearsTheBoardWithAWarning) {
    Build("BOARD");
    // Created after the first build, so the warning found below can only come from the unknown id.
    Engine::LogCapture log;
    Build("GONE");
    EXPECT_FALSE(board.currentArtifactInfo);
    EXPECT_TRUE(board.tileMatrix.empty());
    EXPECT_TRUE(board.rewardList.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "\"GONE\""));
    EXPECT_FALSE(board.GetDiceTileInfo({0, 0}));
}

TEST_F(ArtifactBoardModelTest, PositionsOutsideTheBoardDoNothing) {
    Build("BOARD");
    // The limit for y belongs to the line: 1,2 is outside because the second line has two tiles,
    // while 0,2 exists in the first.
    const ArtifactPosition outside[] = {{-1, 0}, {2, 0}, {1, 2}, {0, -1}, {0, 3}};
    for (const ArtifactPosition& p : outside) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_FALSE(board.GetDiceTileInfo(p));
        EXPECT_FALSE(board.GetDiceDoubleInfo(p));
        board.ConsumeBoard(p);
        board.UpdateExtraData(p, std::any(int32_t{3}));
        EXPECT_TRUE(board.GetCollectedReward(p).empty());
    }
    // The board is still intact after the calls above: 0,1 holds code 13, a double, and 0,0 a
    // plain 1.
    EXPECT_TRUE(board.GetDiceDoubleInfo({0, 1}));
    EXPECT_FALSE(board.GetDiceDoubleInfo({0, 0}));
    EXPECT_TRUE(board.GetDiceTileInfo({0, 2})->isConsumed) << "a gap counts as used up";
}

// Rewards are paid by the placement that uses up the last of their tiles, each once, in reward order,
// with the face most recently placed on one of their tiles.
TEST_F(ArtifactBoardModelTest, RewardsCompleteInOrderWithTheirExtraData) {
    Build("BOARD");
    struct Step {
        ArtifactPosition at;
        int32_t face;
        std::vector<RewardType> paid;
        std::vector<int32_t> extras;
    };
    // The first two placements leave rewards 2 and 0 waiting for 0,1. The third uses up that tile
    // and completes rewards 0, 1 and 2 together, and its face 3 replaces the 4 and the 1 stored
    // earlier. The fourth lands on a used tile and pays nothing.
    const Step steps[] = {
        {{1, 1}, 4, {}, {}},
        {{0, 0}, 1, {}, {}},
        {{0, 1}, 3, {RewardType::COIN_1, RewardType::CHANCE_1, RewardType::LEVEL_UP_1}, {3, 3, 3}},
        {{0, 1}, 5, {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.at.x) + "," + std::to_string(s.at.y));
        // The face goes in before the tile is used up, so the rewards completed by this placement
        // carry it.
        board.UpdateExtraData(s.at, std::any(s.face));
        board.ConsumeBoard(s.at);
        EXPECT_EQ(Ints(board.GetExtraData(s.at)), s.extras);
        EXPECT_EQ(board.GetCollectedReward(s.at), s.paid);
    }
    // Its only tile was used up from the start, so no placement ever completes it.
    EXPECT_FALSE(board.rewardList[3].isCollected) << "a reward on a gap alone is never paid";
    // The unpaid fourth placement still overwrote the 3 with its own 5.
    EXPECT_EQ(std::any_cast<int32_t>(board.rewardList[2].extraData), 5) << "extra data follows every placement";
}

TEST_F(ArtifactBoardModelTest, AnAbsentExtraValueStaysAbsent) {
    Build("BOARD");
    // Only reward 1 needs nothing but this tile, so exactly one extra value comes back. It must be
    // there and empty, to keep the extras in step with the rewards.
    board.UpdateExtraData({0, 1}, std::any());
    board.ConsumeBoard({0, 1});
    const auto extras = board.GetExtraData({0, 1});
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_FALSE(extras[0].has_value());
}

}  // namespace
