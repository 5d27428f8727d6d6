/*
 * Checks how the lists that tie each reward to its board tiles are read from JSON and copied into
 * the boards of a stage. Loading goes from a file or a parsed JSON value to a database with one
 * list per board, and ApplyTo then writes those lists into the reward tiles of the working models.
 * A reward's position in its list is its identity, so bad entries are emptied and not removed. The
 * captured log shows which entries were turned down and why.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/BoardLayoutDatabase.h"
#include "stage/BoardScene.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::BoardLayoutDatabase;
using App::RewardType;
using List = BoardLayoutDatabase::ConnectionList;

TEST(BoardLayoutDatabaseTest, TheShippedLayoutsFitTheBoards) {
    StageTest::BoardScene stage;
    Engine::LogCapture log;
    auto db = BoardLayoutDatabase::Load(Engine::ContentDir::Resolve() / "board_layouts.json");
    ASSERT_TRUE(db);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::ERROR).empty());

    // The grid boards pay the three rows, the three columns and one diagonal.
    const List grid = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}};
    EXPECT_EQ(db->questRewardConnectionList, grid);
    EXPECT_EQ(db->dungeonRewardConnectionList, grid);

    struct Track {
        const char* name;
        const List& list;
    } tracks[] = {
        {"reinforce", db->reinforceRewardConnectionList},
        {"adventure", db->adventureRewardConnectionList},
    };
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.list.size(), 12u);
        // A set counts a tile shared by several rewards once. Tiles outside the board would have
        // been logged as errors above, so ten different values with 9 as the largest mean tiles 0
        // to 9.
        std::set<int32_t> covered;
        for (const auto& reward : t.list) {
            EXPECT_FALSE(reward.empty());
            covered.insert(reward.begin(), reward.end());
        }
        EXPECT_EQ(covered.size(), 10u) << "every slot of the track earns something";
        EXPECT_EQ(*covered.rbegin(), 9);
    }
}

TEST(BoardLayoutDatabaseTest, EntriesThatNameNoTilesOfTheirBoardAreKeptEmpty) {
    StageTest::BoardScene stage;
    Engine::LogCapture log;
    // The quest board has nine tiles, 0 to 8, so the 9 in [8, 9] empties the whole entry,
    // including the valid 8. The reinforce track has ten, so [9] is kept and [10] is not. The
    // adventure key is left out on purpose.
    const auto json = nlohmann::json::parse(R"({
        "questRewardConnectionList": [[0, 1, 2], [8, 9], "x", [1.5], [-1], []],
        "dungeonRewardConnectionList": {"0": [1]},
        "reinforceRewardConnectionList": [[9], [10]]
    })");
    auto db = BoardLayoutDatabase::FromJson(json);
    ASSERT_TRUE(db);
    // The last entry was empty in the JSON already; it is accepted and adds no log line.
    EXPECT_EQ(db->questRewardConnectionList, (List{{0, 1, 2}, {}, {}, {}, {}, {}}))
        << "the rewards stay in step with their views";
    EXPECT_TRUE(db->dungeonRewardConnectionList.empty());
    EXPECT_EQ(db->reinforceRewardConnectionList, (List{{9}, {}}));
    EXPECT_TRUE(db->adventureRewardConnectionList.empty());

    const std::vector<const char*> logged = {
        "[BoardLayoutDatabase] questRewardConnectionList[1] kept empty: tile 9 outside the board of 9",
        "[BoardLayoutDatabase] questRewardConnectionList[2] kept empty: not a list of tiles",
        "[BoardLayoutDatabase] questRewardConnectionList[3] kept empty: a tile that is not a whole number",
        "[BoardLayoutDatabase] questRewardConnectionList[4] kept empty: tile -1 outside the board of 9",
        "[BoardLayoutDatabase] dungeonRewardConnectionList is not a list: that board pays no rewards",
        "[BoardLayoutDatabase] reinforceRewardConnectionList[1] kept empty: tile 10 outside the board of 10",
        "[BoardLayoutDatabase] no adventureRewardConnectionList: that board pays no rewards",
    };
    for (const char* line : logged) EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, line)) << line;
    // The equal count rules out further errors, such as one for the entry that was empty from the
    // start.
    EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), logged.size());
}

// The two failures end differently: a missing file gives no database at all, while JSON of the
// wrong kind gives a database with empty lists, so callers must be ready for both.
TEST(BoardLayoutDatabaseTest, LoadFailsOnAMissingFileOrAFileThatIsNoObject) {
    StageTest::BoardScene stage;
    Engine::LogCapture log;
    EXPECT_FALSE(BoardLayoutDatabase::Load("/nonexistent/board_layouts.json"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[BoardLayoutDatabase] Cannot open"));

    auto db = BoardLayoutDatabase::FromJson(nlohmann::json::array());
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->questRewardConnectionList.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR,
                             "[BoardLayoutDatabase] the board layouts are not a JSON object"));
}

TEST(BoardLayoutDatabaseTest, ApplyToGivesTheWorkingCopiesTheirRewardTiles) {
    StageTest::BoardScene stage;
    BoardLayoutDatabase db;
    db.questRewardConnectionList = {{0, 1, 2}, {4}};
    db.dungeonRewardConnectionList = {{8}};
    db.reinforceRewardConnectionList = {{0}, {0, 1}, {2}};
    db.adventureRewardConnectionList = {{0, 1}};
    // The quest board starts with one reward on tile 7, to show that applying two entries replaces
    // the connection, keeps the type and adds a second reward tile.
    stage.quest->rewardList = StageTest::BoardScene::Rewards({{RewardType::COIN_1, {7}}});
    db.ApplyTo(*stage.inGame);

    ASSERT_EQ(stage.quest->rewardList.size(), 2u);
    EXPECT_EQ(stage.quest->rewardList[0].type, RewardType::COIN_1) << "an existing tile keeps its reward";
    EXPECT_EQ(stage.quest->rewardList[0].connectedBoardList, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(stage.quest->rewardList[1].connectedBoardList, (std::vector<int32_t>{4}));
    EXPECT_EQ(stage.dungeon->rewardList.size(), 1u);
    EXPECT_EQ(stage.reinforce->rewardList.size(), 3u);
    EXPECT_EQ(stage.adventure->rewardList[0].connectedBoardList, (std::vector<int32_t>{0, 1}));

    // The layout survives the working copy of a newly generated world board.
    auto& world = stage.scene.CreateObject("WorldReinforce").AddComponent<App::ReinforceBoardModel>();
    world.GenerateBoard(0, 0);
    world.GenerateReward(0, 0);
    // CopyFrom merges two sources: the reward types come from the generated board, while the
    // connections stay those that ApplyTo wrote.
    stage.reinforce->CopyFrom(world);
    // An ASSERT, because the checks below index into the list.
    ASSERT_EQ(stage.reinforce->rewardList.size(), 3u);
    EXPECT_EQ(stage.reinforce->rewardList[1].connectedBoardList, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(stage.reinforce->rewardList[1].type, world.rewardList[1].type);
}

}  // namespace
