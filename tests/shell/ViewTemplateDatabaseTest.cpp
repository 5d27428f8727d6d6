/*
 * Checks the table that maps keys to view names for backgrounds, villains and heroes. The first
 * two tests parse small JSON samples to fix the lookup rules and the handling of bad entries; the
 * last reads the shipped content and compares it with the world settings. Lookups return an
 * optional, so a missing key is an ordinary result and not an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "shell/common/ViewTemplateDatabase.h"

namespace {

using App::ViewTemplateDatabase;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(ViewTemplateDatabaseTest, EachLookupSearchesItsOwnTableFirstPairFirst) {
    auto db = ViewTemplateDatabase::FromJson(nlohmann::json::parse(R"({
      "stageBackgroundTable": [{"key": "BATTLEFIELD_A", "value": "bg/a"}, {"key": "BATTLEFIELD_A", "value": "bg/a2"}],
      "stageVillainTable": [{"key": "TROLL", "value": "villain/troll"}],
      "stageHeroTable": [{"key": "NORMAL_HERO", "value": "hero/normal"}]
    })"));
    using Lookup = std::optional<std::string> (ViewTemplateDatabase::*)(const std::string&) const;
    // BATTLEFIELD_A is listed twice and the first value, "bg/a", must win. Keys are matched by
    // exact case, and a villain key is not found among the backgrounds.
    const struct {
        const char* name;
        Lookup lookup;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"background", &ViewTemplateDatabase::GetStageBackgroundObject, "BATTLEFIELD_A", "bg/a"},
        {"background of another table's key", &ViewTemplateDatabase::GetStageBackgroundObject, "TROLL", std::nullopt},
        {"villain", &ViewTemplateDatabase::GetVillainObject, "TROLL", "villain/troll"},
        {"villain, other case", &ViewTemplateDatabase::GetVillainObject, "troll", std::nullopt},
        {"hero", &ViewTemplateDatabase::GetHeroObject, "NORMAL_HERO", "hero/normal"},
        {"hero missing", &ViewTemplateDatabase::GetHeroObject, "BIG_HERO", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner parentheses are needed because a call binds tighter than the .* operator.
        EXPECT_EQ(((*db).*c.lookup)(c.key), c.expected);
    }
}

TEST(ViewTemplateDatabaseTest, UnreadableEntriesAreLeftOutAndLogged) {
    LogCapture log;
    auto db = ViewTemplateDatabase::FromJson(nlohmann::json::parse(R"({
      "stageBackgroundTable": [{"key": "A"}, {"key": "B", "value": ""}, {"key": "C", "value": "bg/c"}],
      "stageVillainTable": {"key": "TROLL", "value": "villain/troll"}
    })"));
    // Of the three background entries only C stays. A bad entry costs just itself, while a table
    // that is not a list ends up empty.
    ASSERT_EQ(db->stageBackgroundTable.size(), 1u);
    EXPECT_TRUE(db->stageVillainTable.empty());
    // The number is the entry's position in the source list, counted from zero, so [1] is the
    // entry with key B.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[ViewTemplateDatabase] stageBackgroundTable[1] left out"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[ViewTemplateDatabase] stageVillainTable is not a list"));
}

TEST(ViewTemplateDatabaseTest, TheShippedTableCoversEveryWorldOfTheSettings) {
    const auto content = Engine::ContentDir::Resolve();
    auto db = ViewTemplateDatabase::Load(content / "view_templates.json");
    // Fatal, because db is dereferenced in the loop below.
    ASSERT_NE(db, nullptr);
    std::ifstream in(content / "remote_config.json");
    const auto config = nlohmann::json::parse(in);
    // WORLD_SETTINGS is a string that itself holds JSON, so it has to be parsed a second time.
    const auto worlds = nlohmann::json::parse(config.at("WORLD_SETTINGS").get<std::string>());
    const int count = worlds.at("WORLD_MAX_COUNT").get<int>();
    for (int w = 0; w < count; ++w) {
        SCOPED_TRACE(w);
        // True means that the key has an entry; whether the named view exists is not tested. at()
        // throws if a key list is shorter than WORLD_MAX_COUNT, which also fails the test.
        EXPECT_TRUE(db->GetStageBackgroundObject(worlds.at("WORLD_BATTLEFIELD_KEY_LIST").at(w).get<std::string>()));
        // The board background key is built from the world index: world 0 needs
        // INGAME_BOARD_BACKGROUND_0.
        EXPECT_TRUE(db->GetStageBackgroundObject("INGAME_BOARD_BACKGROUND_" + std::to_string(w)));
        EXPECT_TRUE(db->GetVillainObject(worlds.at("WORLD_VILLAIN_KEY_LIST").at(w).get<std::string>()));
    }
    EXPECT_TRUE(db->GetHeroObject("NORMAL_HERO"));
}

}  // namespace
