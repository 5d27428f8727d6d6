#include <gtest/gtest.h>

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
    EXPECT_FALSE(App::WorldBoardDatabase::FromJson(nlohmann::json::parse(R"({"pools": []})")));
    auto partial = App::WorldBoardDatabase::FromJson(
        nlohmann::json::parse(R"({"worldBoardListTable": [{"worldBoardList": ["a", 3, ""]}, {}]})"));
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->worldBoardListTable.size(), 2u);
    EXPECT_EQ(partial->worldBoardListTable[0].worldBoardList, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(partial->worldBoardListTable[1].worldBoardList.empty());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "worldBoardListTable"));
}

TEST(WorldBoardDatabaseTest, BundledPoolsCoverEveryWorld) {
    auto table = App::WorldBoardDatabase::Load(Engine::ContentDir::Resolve() / "world_boards.json");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->worldBoardListTable.size(), 3u);
    for (const auto& pool : table->worldBoardListTable) EXPECT_FALSE(pool.worldBoardList.empty());
}

}  // namespace
