/*
 * Checks which templates the database accepts from JSON and whether the bundled content can be
 * played. Every bad entry is a sound template with one field altered, so the logged error can be
 * tied to that field. A refused template is logged and left out while the database itself is still
 * returned; a document without a template list gives no database at all. The last test loads both
 * bundled files and follows each pool key to its template.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/WorldBoardTemplateDatabase.h"

namespace {

using App::WorldBoardTemplateDatabase;

// The smallest sound pyramid: three tiles in two tiers, tiles 0 and 1, then tile 2. It is returned
// by value, so each case alters a copy of its own.
nlohmann::json Pyramid() {
    return nlohmann::json::parse(R"({"key": "worldboards/PYRAMID", "name": "Pyramid", "kind": "Pyramid",
        "tileMatrix": [{"value": 1}, {"value": 2}, {"value": 3}], "doubleTilePattern": [false, false, false],
        "rewardList": [{"type": 31, "connectedBoardList": [0, 1]}], "levelList": [2, 3]})");
}

// Two gifts over the same two tiles, with one activation flag for each gift; the two lists must
// have equal lengths.
nlohmann::json Penguins() {
    return nlohmann::json::parse(R"({"key": "worldboards/PENGUIN_FRIENDS", "name": "Penguin Friends",
        "kind": "PenguinFriends", "tileMatrix": [{"value": 1}, {"value": 1}], "doubleTilePattern": [false, false],
        "rewardList": [{"type": 21, "connectedBoardList": [0, 1]}, {"type": 21, "connectedBoardList": [0, 1]}],
        "activateRewardList": [false, false]})");
}

TEST(WorldBoardTemplateDatabaseTest, TemplatesThatCannotBePlayedAreRefusedByName) {
    // The lambdas are called on the spot, each changing one field. Limits are tried right at the
    // edge: a tier end of 4 or a reward on tile 3 is one too far for three tiles, and tiers of 2
    // and 2 fail because equal ends do not ascend. "Great Pyramid" would give GREAT_PYRAMID, which
    // is not the key's last part.
    const struct {
        const char* name;
        nlohmann::json entry;
        const char* error;  // empty: accepted
    } cases[] = {
        {"a sound pyramid", Pyramid(), ""},
        {"sound penguins", Penguins(), ""},
        {"an empty level list", [] { auto j = Pyramid(); j["levelList"] = nlohmann::json::array(); return j; }(),
         "levelList is empty"},
        {"no level list", [] { auto j = Pyramid(); j.erase("levelList"); return j; }(), "levelList is empty"},
        {"tiers beyond the tiles", [] { auto j = Pyramid(); j["levelList"] = {2, 4}; return j; }(), "levelList entry 1"},
        {"tiers not ascending", [] { auto j = Pyramid(); j["levelList"] = {2, 2}; return j; }(), "not ascending"},
        {"fewer penguins than gifts", [] { auto j = Penguins(); j["activateRewardList"] = {false}; return j; }(),
         "activateRewardList has 1 entries for 2 rewards"},
        {"no penguins at all", [] { auto j = Penguins(); j.erase("activateRewardList"); return j; }(),
         "activateRewardList has 0 entries"},
        {"a short double pattern", [] { auto j = Pyramid(); j["doubleTilePattern"] = {false}; return j; }(),
         "doubleTilePattern has 1 entries for 3 tiles"},
        {"a reward past the tiles",
         [] { auto j = Pyramid(); j["rewardList"][0]["connectedBoardList"] = {0, 3}; return j; }(), "names tile 3"},
        {"a reward on no tile", [] { auto j = Pyramid(); j["rewardList"][0]["connectedBoardList"] = nlohmann::json::array(); return j; }(),
         "connected to no tile"},
        {"a name that does not give the key", [] { auto j = Pyramid(); j["name"] = "Great Pyramid"; return j; }(),
         "does not give the key's last part \"PYRAMID\""},
        {"an unknown kind", [] { auto j = Pyramid(); j["kind"] = "Volcano"; return j; }(), "unknown kind"},
        {"no tiles", [] { auto j = Pyramid(); j["tileMatrix"] = nlohmann::json::array(); return j; }(), "no tiles"},
        {"a tile of the wrong type", [] { auto j = Pyramid(); j["tileMatrix"][0]["value"] = "one"; return j; }(), "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error logged for an earlier entry cannot satisfy this
        // one.
        Engine::LogCapture capture;
        auto database = WorldBoardTemplateDatabase::FromJson({{"templates", {c.entry}}});
        // The database must exist even when its only template is refused.
        ASSERT_TRUE(database);
        const std::string key = c.entry["key"];
        if (!*c.error) {
            EXPECT_TRUE(database->Find(key));
            EXPECT_FALSE(capture.Contains(Engine::LogLevel::ERROR, "refused"));
        } else {
            // Refusal is checked three ways: the key cannot be found, the error names the
            // template, and it gives the reason expected for this case.
            EXPECT_FALSE(database->Find(key));
            EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "template \"" + key + "\" refused"));
            EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, c.error));
        }
    }
    Engine::LogCapture capture;
    EXPECT_FALSE(WorldBoardTemplateDatabase::FromJson({{"boards", nlohmann::json::array()}}));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "\"templates\""));
    // The first entry keeps the key and the second is dropped, so one template remains.
    auto twice = WorldBoardTemplateDatabase::FromJson({{"templates", {Pyramid(), Pyramid()}}});
    EXPECT_EQ(twice->templateList.size(), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "the key is taken"));
}

TEST(WorldBoardTemplateDatabaseTest, TheBundledPoolsPlayEveryKindAndAtLeastThreeBoardsAWorld) {
    // Capturing starts before both loads, because refusals are logged while the entries are read.
    Engine::LogCapture capture;
    const auto dir = Engine::ContentDir::Resolve();
    auto templates = WorldBoardTemplateDatabase::Load(dir / "world_board_templates.json");
    auto pools = App::WorldBoardDatabase::Load(dir / "world_boards.json");
    ASSERT_TRUE(templates);
    ASSERT_TRUE(pools);
    EXPECT_FALSE(capture.Contains(Engine::LogLevel::ERROR, "refused"));
    // A set, so a kind that several pools or boards share counts once.
    std::set<App::WorldBoardKind> pooled;
    for (const auto& pool : pools->worldBoardListTable) {
        EXPECT_GE(pool.worldBoardList.size(), 3u);
        for (const auto& key : pool.worldBoardList) {
            SCOPED_TRACE(key);
            const auto* t = templates->Find(key);
            ASSERT_TRUE(t) << "every pool entry names an accepted template";
            // Reached only with a template found, since the assertion above ends the test on a
            // null pointer.
            pooled.insert(t->kind);
        }
    }
    // A kind that no pool offers makes the set smaller than the list of kinds, so a kind added to
    // that list fails here until some pool names a board of it.
    EXPECT_EQ(pooled.size(), std::size(App::ALL_WORLD_BOARD_KINDS));
}

}  // namespace
