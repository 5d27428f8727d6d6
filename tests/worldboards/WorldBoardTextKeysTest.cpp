/*
 * Checks how board template names turn into string table keys, first with fixed names and then
 * against the bundled content. The second test takes the board names from the loaded pools, builds
 * a title and a toast key for each, and looks both up in every string table that the remote config
 * lists. A board without a text therefore fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/WorldBoardTextKeys.h"

namespace {

using App::WorldBoardTextKeys;

TEST(WorldBoardTextKeysTest, TemplateNamesGiveTheirTextKeys) {
    // Expected rule: the path through the last slash is dropped, letters become upper case and
    // spaces become underscores, so "worldboards/Scales Of Justice" gives SCALES_OF_JUSTICE.
    struct Case {
        const char* templateName;
        const char* upper;
        const char* title;
    } cases[] = {
        {"worldboards/PYRAMID", "PYRAMID", "WORLD_BOARD_TEXT_PYRAMID_TITLE"},
        {"Pyramid", "PYRAMID", "WORLD_BOARD_TEXT_PYRAMID_TITLE"},
        {"Penguin Friends", "PENGUIN_FRIENDS", "WORLD_BOARD_TEXT_PENGUIN_FRIENDS_TITLE"},
        {"worldboards/Scales Of Justice", "SCALES_OF_JUSTICE", "WORLD_BOARD_TEXT_SCALES_OF_JUSTICE_TITLE"},
        {"boards/world/SMELT_DICE", "SMELT_DICE", "WORLD_BOARD_TEXT_SMELT_DICE_TITLE"},
        {"", "", "WORLD_BOARD_TEXT__TITLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        EXPECT_EQ(WorldBoardTextKeys::GetUpperName(c.templateName), c.upper);
        EXPECT_EQ(WorldBoardTextKeys::TitleKey(c.templateName), c.title);
    }
    // Toast keys end in DESCRIPTION, not TOAST.
    EXPECT_EQ(WorldBoardTextKeys::ToastKey("worldboards/IGLOO"), "WORLD_BOARD_TEXT_IGLOO_DESCRIPTION");
}

// Every board of every bundled pool finds its title and its toast in every bundled string table.
TEST(WorldBoardTextKeysTest, EveryPoolBoardFindsItsTextsInEveryTable) {
    Engine::Scene scene;
    const auto content = Engine::ContentDir::Resolve();
    const auto pools = App::WorldBoardDatabase::Load(content / "world_boards.json");
    ASSERT_TRUE(pools);
    std::ifstream in(content / "remote_config.json");
    const auto remote = nlohmann::json::parse(in);
    // The field holds JSON as a string, hence the second parse. Its values name other config
    // fields, each holding one table's texts, again as a string.
    const auto tables = nlohmann::json::parse(remote.at("STRING_TABLE_FIELD").get<std::string>());
    ASSERT_FALSE(tables.empty());
    // Counts board and table pairs, so empty pools cannot pass unnoticed.
    int boards = 0;
    for (const auto& [tableName, tableKey] : tables.items()) {
        const auto texts = nlohmann::json::parse(remote.at(tableKey.get<std::string>()).get<std::string>());
        for (const auto& pool : pools->worldBoardListTable) {
            for (const auto& board : pool.worldBoardList) {
                SCOPED_TRACE(tableName + ": " + board);
                ++boards;
                for (const auto& key : {WorldBoardTextKeys::TitleKey(board), WorldBoardTextKeys::ToastKey(board)}) {
                    auto text = texts.find(key);
                    // Must be fatal, because the next check dereferences the iterator.
                    ASSERT_NE(text, texts.end()) << key;
                    EXPECT_TRUE(text->is_string() && !text->get<std::string>().empty()) << key;
                }
            }
        }
    }
    EXPECT_GT(boards, 0);
}

}  // namespace
