/*
 * Checks how the table of board pools, one per world, is read from JSON and how boards are looked
 * up and drawn from it. The lookups are static and take no table, so a test first registers one
 * with the scene's resources and keeps that scene alive while it asks. A world outside the table
 * is clamped to the nearest pool, whereas a position outside a pool gives no board.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace {

TEST(WorldBoardDatabaseTest, PoolSizesClampTheWorldToTheTable) {
    Engine::Scene scene;
    auto table = App::WorldBoardDatabase::FromJson(nlohmann::json::parse(
        R"({"worldBoardListTable": [{"worldBoardList": ["a", "b", "c"]}, {"worldBoardList": ["d"]}]})"));
    ASSERT_TRUE(table);
    scene.resources().Add(table);
    // The table has two pools, so world 5 is clamped to the second, of size 1, and world -2 to the
    // first, of size 3.
    const struct {
        int32_t world;
        int32_t size;
    } cases[] = {{0, 3}, {1, 1}, {5, 1}, {-2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        EXPECT_EQ(App::WorldBoardDatabase::GetBoardPoolSize(c.world), c.size);
    }
}

TEST(WorldBoardDatabaseTest, BadTablesAreLoggedNotFatal) {
    Engine::LogCapture capture;
    // Without the expected top-level key there is no table at all, whereas bad entries inside a
    // valid table, as below, cost only themselves.
    EXPECT_FALSE(App::WorldBoardDatabase::FromJson(nlohmann::json::parse(R"({"pools": []})")));
    auto partial = App::WorldBoardDatabase::FromJson(
        nlohmann::json::parse(R"({"worldBoardListTable": [{"worldBoardList": ["a", 3, ""]}, {}]})"));
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->worldBoardListTable.size(), 2u);
    // The number and the empty string are dropped and the valid name stays.
    EXPECT_EQ(partial->worldBoardListTable[0].worldBoardList, (std::vector<std::string>{"a"}));
    // An entry without a list is kept as an empty pool; dropping it would shift the pools of the
    // worlds after it.
    EXPECT_TRUE(partial->worldBoardListTable[1].worldBoardList.empty());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "worldBoardListTable"));
}

TEST(WorldBoardDatabaseTest, BundledPoolsCoverEveryWorld) {
    auto table = App::WorldBoardDatabase::Load(Engine::ContentDir::Resolve() / "world_boards.json");
    ASSERT_TRUE(table);
    // The count is pinned because clamping would hide a missing pool: its world would quietly use
    // the last one.
    ASSERT_EQ(table->worldBoardListTable.size(), 3u);
    for (const auto& pool : table->worldBoardListTable) EXPECT_FALSE(pool.worldBoardList.empty());
}

}  // namespace

namespace {

class WorldBoardDatabaseLookupTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    // The fixture keeps its own pointer to the table it registers, so a test can change the
    // contents that the lookups see.
    std::shared_ptr<App::WorldBoardDatabase> table = App::WorldBoardDatabase::FromJson(nlohmann::json::parse(
        R"({"worldBoardListTable": [{"worldBoardList": ["a", "b", "c"]}, {"worldBoardList": []}]})"));
    void SetUp() override { scene.resources().Add(table); }
};

TEST_F(WorldBoardDatabaseLookupTest, APositionNamesItsTemplateAndOnePastThePoolNamesNone) {
    // Only the world is clamped: -4 reads the first pool and finds b at position 1, and 9 reads
    // the second, which is empty. Positions 3 and -1 in a pool of three give nothing.
    const struct {
        int32_t world;
        int32_t index;
        std::optional<std::string> board;
    } cases[] = {{0, 0, "a"}, {0, 2, "c"}, {-4, 1, "b"}, {0, 3, std::nullopt}, {0, -1, std::nullopt},
                 {1, 0, std::nullopt}, {9, 0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.index));
        // A new capture for each case keeps a warning from an earlier miss from counting here; the
        // warning is expected exactly when no board is found.
        Engine::LogCapture capture;
        EXPECT_EQ(App::WorldBoardDatabase::GetRandomWorldBoardByIndex(c.world, c.index), c.board);
        EXPECT_EQ(capture.Contains(Engine::LogLevel::WARNING, "[WorldBoardDatabase]"), !c.board);
    }
    EXPECT_EQ(App::WorldBoardDatabase::GetWorldBoardList(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(App::WorldBoardDatabase::GetWorldBoardList(1).empty());
}

TEST_F(WorldBoardDatabaseLookupTest, DrawsStayInsideThePoolAndAnEmptyPoolDrawsNothing) {
    std::set<std::string> drawn;
    // With even draws, the chance that 200 of them miss one of the three names is about 3 *
    // (2/3)^200, far too small to matter.
    for (int i = 0; i < 200; ++i) {
        const int32_t at = App::WorldBoardDatabase::GetRandomWorldIndex(0);
        ASSERT_GE(at, 0);
        ASSERT_LT(at, 3);
        drawn.insert(*App::WorldBoardDatabase::GetRandomWorldBoard(0));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    // An empty pool has no valid position, so the index draw answers -1 and the board draw answers
    // with no value.
    EXPECT_EQ(App::WorldBoardDatabase::GetRandomWorldIndex(1), -1);
    EXPECT_FALSE(App::WorldBoardDatabase::GetRandomWorldBoard(1));
    // Emptying the registered table leaves no pool to clamp to, and the lookups must still answer
    // as they do for an empty pool.
    table->worldBoardListTable.clear();
    EXPECT_EQ(App::WorldBoardDatabase::GetRandomWorldIndex(0), -1);
    EXPECT_TRUE(App::WorldBoardDatabase::GetWorldBoardList(0).empty());
    EXPECT_EQ(App::WorldBoardDatabase::GetBoardPoolSize(0), 0);
}

}  // namespace
