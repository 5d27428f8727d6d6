/*
 * Loads world settings from JSON text and checks what the static lookups of WorldSettingModel then
 * answer for worlds inside and outside the lists. The tests on the shared fixture start from the
 * small remote configuration. Those that need other content edit a parsed copy, dump it to text
 * and hand that to UpdateSetting, which replaces the loaded settings or throws and leaves them as
 * they were. The loading tests at the end build their own scene, so they decide themselves when
 * the first load happens.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigError.h"
#include "config/SettingsReader.h"
#include "config/WorldSettingModel.h"

namespace {

using App::WorldSettingModel;

// The remote value is a string that itself holds JSON, so it is taken out as text and parsed a
// second time. Each call parses anew, which lets a test edit its copy without touching another's.
nlohmann::json SmallWorld() {
    return nlohmann::json::parse(ConfigTest::SmallRemoteValues()["WORLD_SETTINGS"].get<std::string>());
}

class WorldSettingModelTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture object, and with it the member f, before it calls SetUp,
    // so the configuration scene is in place when the settings are loaded.
    void SetUp() override { WorldSettingModel::UpdateSetting(); }
    ConfigTest::Fixture f;
};

TEST_F(WorldSettingModelTest, RecordsSurviveARoundTrip) {
    const App::WorldSetting& loaded = *WorldSettingModel::Instance()->settings;
    // Writes the loaded record out and reads it back through the same reader, so this comparison
    // covers Read and ToJson as a pair.
    EXPECT_EQ(App::WorldSetting::Read(App::SettingsReader("WORLD_SETTINGS", loaded.ToJson())), loaded);
    // A field that both Read and ToJson leave out would pass the round trip above; comparing with
    // the source JSON exposes it.
    EXPECT_EQ(loaded.ToJson(), SmallWorld());
}

TEST_F(WorldSettingModelTest, KeyGettersGiveEmptyOutsideTheirLists) {
    // The lists hold two entries, so 2 is the first index past their end. -1 and INT32_MAX cover
    // both far sides, where an unchecked index would read outside the list.
    struct Case {
        int32_t world;
        std::string name, field, villain;
    } cases[] = {
        {0, "WORLD_NAME_A", "FIELD_A", "VILLAIN_A"},
        {1, "WORLD_NAME_B", "FIELD_B", "VILLAIN_B"},
        {2, "", "", ""},
        {-1, "", "", ""},
        {INT32_MAX, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        EXPECT_EQ(WorldSettingModel::GetWorldNameKey(c.world), c.name);
        EXPECT_EQ(WorldSettingModel::GetBattleFieldKey(c.world), c.field);
        EXPECT_EQ(WorldSettingModel::GetVillainKey(c.world), c.villain);
        // A string getter answers an unknown world with an empty key, while these two return an
        // optional that holds nothing.
        EXPECT_EQ(WorldSettingModel::GetWorldLevelRestriction(c.world).has_value(), c.world == 0 || c.world == 1);
        EXPECT_EQ(WorldSettingModel::GetVillainStatusScale(c.world).has_value(), c.world == 0 || c.world == 1);
    }
}

TEST_F(WorldSettingModelTest, WorldCountIsTheSettingNotTheListLength) {
    nlohmann::json world = SmallWorld();
    // The lists keep their two entries while the count drops to 1, so a count taken from a list's
    // length would give 2 here.
    world["WORLD_MAX_COUNT"] = 1;
    WorldSettingModel::UpdateSetting(world.dump());
    EXPECT_EQ(WorldSettingModel::GetWorldCount(), 1) << "longer lists do not add worlds";
    EXPECT_EQ(WorldSettingModel::GetWorldNameKey(3), "");
    EXPECT_FALSE(WorldSettingModel::GetWorldLevelRestriction(3)) << "a world beyond the restrictions is open";

    // A world without its entries would have no boards, no villain and no name: such a count fails the load.
    world["WORLD_MAX_COUNT"] = 5;
    // Five worlds against lists of two entries leaves worlds 2 to 4 without content, and the load
    // refuses that with an exception.
    EXPECT_THROW(WorldSettingModel::UpdateSetting(world.dump()), Mirel_Utils::RemoteConfigError);
    // 1 is the count from the earlier successful load; 5 would mean the refused text had been
    // stored before it was checked.
    EXPECT_EQ(WorldSettingModel::GetWorldCount(), 1) << "the loaded settings stay";
}

TEST_F(WorldSettingModelTest, RestrictionPairsWorldsWithStageCounts) {
    auto restriction = WorldSettingModel::GetWorldLevelRestriction(1);
    // The assertion ends the test when there is no restriction, because the lines below
    // dereference it.
    ASSERT_TRUE(restriction);
    // The two lists belong together by position: target world 0 at index 0 goes with the condition
    // 10 at index 0.
    EXPECT_EQ(restriction->TARGET_WORLD_LIST, (std::vector<int32_t>{0}));
    EXPECT_EQ(restriction->STAGE_WORLD_CONDITION, (std::vector<int32_t>{10}));
    // World 0 does have a restriction record, only with an empty list, unlike a world past the
    // list, which gets no record at all.
    EXPECT_TRUE(WorldSettingModel::GetWorldLevelRestriction(0)->TARGET_WORLD_LIST.empty());
}

TEST_F(WorldSettingModelTest, PredefinedContentIsNothingWhereTheWorldHasNone) {
    using App::RewardType;
    EXPECT_EQ(WorldSettingModel::GetPredefineQuestDiceList(0), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(WorldSettingModel::GetPredefineQuestMatrix(0),
              (std::vector<std::vector<bool>>{{true, false}, {false, true}}));
    EXPECT_EQ(WorldSettingModel::GetPredefineQuestRewardList(0),
              (std::vector<RewardType>{RewardType::COIN_2, RewardType::CHANCE_1}));
    // The second pair carries the number 0 and is still expected, so the getter must not drop such
    // entries.
    EXPECT_EQ(WorldSettingModel::GetPredefineQuestRewardProbList(0),
              (std::vector<App::RewardPorb>{{RewardType::COIN_1, 30}, {RewardType::LEVEL_UP_1, 0}}));
    EXPECT_EQ(WorldSettingModel::GetPredefineAdventureDiceList(1), (std::vector<int32_t>{6}));
    EXPECT_FALSE(WorldSettingModel::GetPredefineQuestDiceList(1)) << "the entry lacks the list";
    EXPECT_FALSE(WorldSettingModel::GetPredefineDungeonMatrix(0));
    // These worlds have no precondition entry at all, yet the answer is the same as for world 1
    // above, whose entry exists but lacks the list.
    for (int32_t world : {-1, 2}) {
        SCOPED_TRACE(world);
        EXPECT_FALSE(WorldSettingModel::GetPreconditionKey(world));
        EXPECT_FALSE(WorldSettingModel::GetPredefineQuestDiceList(world));
        EXPECT_FALSE(WorldSettingModel::GetPredefineReinforceRewardProbList(world));
        EXPECT_FALSE(WorldSettingModel::GetPredefineAdventureRewardList(world));
    }
}

TEST_F(WorldSettingModelTest, VillainTemplateIsTheLastStartingAtOrBeforeTheStage) {
    nlohmann::json world = SmallWorld();
    // Builds one world's entry from its start stages. baseHp is ten times the start, so the
    // templates of a world with several starts differ in more than the stage.
    auto scale = [](std::vector<int> starts) {
        nlohmann::json list = nlohmann::json::array();
        for (int s : starts) list.push_back({{"startStage", s}, {"baseHp", s * 10}});
        return nlohmann::json{{"statusScale", list}};
    };
    // World 0 has three templates, world 1 starts only at stage 5, world 2 has an empty list and
    // world 3 lacks the list. Four entries for a count of two still load, as longer lists are
    // allowed.
    world["WORLD_VILLAIN_STATUS_LIST"] = {scale({0, 10, 30}), scale({5}), scale({}), nlohmann::json::object()};
    WorldSettingModel::UpdateSetting(world.dump());
    // In world 0 stage 29 still belongs to the template starting at 10, and stage 30 is the first
    // to take the next one. A stage before the first start, such as -1 there or 4 in world 1, has
    // no template.
    struct Case {
        int32_t world, stage;
        std::optional<int32_t> start;
    } cases[] = {
        {0, 0, 0}, {0, 9, 0}, {0, 10, 10}, {0, 29, 10}, {0, 30, 30}, {0, 45, 30}, {0, -1, std::nullopt},
        {1, 0, std::nullopt}, {1, 4, std::nullopt}, {1, 5, 5}, {1, 500, 5},
        {2, 0, std::nullopt}, {3, 0, std::nullopt}, {4, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.stage));
        auto t = WorldSettingModel::GetVillainStatus(c.world, c.stage);
        // Has to be fatal: past this point a found template implies an expected start, so reading
        // c.start below is valid.
        ASSERT_EQ(t.has_value(), c.start.has_value());
        if (t) {
            EXPECT_EQ(t->startStage, *c.start);
        }
    }
}

TEST_F(WorldSettingModelTest, MalformedTextFailsNamingTheFieldAndKeepsTheLoadedSettings) {
    // Applies one edit to a fresh copy and returns the text, so each case differs from the valid
    // settings in a single place.
    auto edited = [](auto edit) {
        nlohmann::json world = SmallWorld();
        edit(world);
        return world.dump();
    };
    // The fragment is searched for inside the message, so a case may give just the end of a long
    // field path. The stage 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, a
    // plausible stage, so it has to be refused.
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    } cases[] = {
        {"not JSON", "{\"WORLD_MAX_COUNT\":", "WORLD_SETTINGS: not valid JSON"},
        {"empty", "", "WORLD_SETTINGS: has no value"},
        {"a number past a double", "{\"WORLD_MAX_COUNT\":1e400}", "WORLD_SETTINGS: not valid JSON"},
        {"an array", "[]", "WORLD_SETTINGS: (root): expected an object, got array"},
        {"missing key", edited([](auto& w) { w.erase("WORLD_VILLAIN_KEY_LIST"); }),
         "WORLD_SETTINGS: WORLD_VILLAIN_KEY_LIST: is missing"},
        {"count as text", edited([](auto& w) { w["WORLD_MAX_COUNT"] = "3"; }),
         "WORLD_SETTINGS: WORLD_MAX_COUNT: expected an integer, got string"},
        {"hp as text", edited([](auto& w) { w["WORLD_VILLAIN_STATUS_LIST"][1]["statusScale"] = {{{"baseHp", "x"}}}; }),
         "WORLD_SETTINGS: WORLD_VILLAIN_STATUS_LIST[1].statusScale[0].baseHp: expected an integer, got string"},
        {"stage beyond 32 bits",
         edited([](auto& w) { w["WORLD_VILLAIN_STATUS_LIST"][0]["statusScale"][0]["startStage"] = 4294967296LL; }),
         "statusScale[0].startStage: integer out of the 32-bit range"},
        {"matrix of numbers",
         edited([](auto& w) { w["WORLD_PRECONDITION_LIST"][0]["PREDEFINE_QUEST_DOUBLE_MATRIX"] = {{1, 0}}; }),
         "WORLD_PRECONDITION_LIST[0].PREDEFINE_QUEST_DOUBLE_MATRIX[0][0]: expected true or false"},
        {"conditions shorter than targets",
         edited([](auto& w) { w["WORLD_LEVEL_RESTRICTION"][1]["STAGE_WORLD_CONDITION"] = nlohmann::json::array(); }),
         "WORLD_LEVEL_RESTRICTION[1]: TARGET_WORLD_LIST has 1 entries but STAGE_WORLD_CONDITION has 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A try block instead of EXPECT_THROW, because the key and the message of the exception
        // are checked too.
        try {
            WorldSettingModel::UpdateSetting(c.text);
            ADD_FAILURE() << "no error";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_EQ(e.key(), "WORLD_SETTINGS");
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // Checked after every case, so the text that damaged the loaded settings is named by the
        // trace.
        EXPECT_EQ(WorldSettingModel::GetWorldNameKey(1), "WORLD_NAME_B");
    }
}

TEST(WorldSettingModelLoadingTest, MissingKeysInsideRecordsTakeTheirDefaults) {
    ConfigTest::Fixture f;
    nlohmann::json world = SmallWorld();
    // Inside a record a missing key is filled in, while a missing list at the top level fails the
    // load.
    world["WORLD_VILLAIN_STATUS_LIST"][0]["statusScale"] = {{{"startStage", 0}, {"unknown", "ignored"}}};
    world["WORLD_LEVEL_RESTRICTION"][0] = nlohmann::json::object();
    // A null list counts as absent, so the getter returns nothing and not an empty list.
    world["WORLD_PRECONDITION_LIST"][0] = {{"PREDEFINE_QUEST_DICE_LIST", nullptr}};
    WorldSettingModel::UpdateSetting(world.dump());
    // Stage 3 falls to the template starting at 0. It equals a default one only if the unknown key
    // is ignored and the other fields keep their defaults.
    EXPECT_EQ(WorldSettingModel::GetVillainStatus(0, 3), App::StatusTemplate{});
    EXPECT_TRUE(WorldSettingModel::GetWorldLevelRestriction(0)->TARGET_WORLD_LIST.empty());
    EXPECT_FALSE(WorldSettingModel::GetPredefineQuestDiceList(0));
}

TEST(WorldSettingModelLoadingTest, LookupsBeforeLoadingAreProgrammingErrors) {
    ConfigTest::Fixture f;
    // Asking too early throws, so it cannot be mistaken for the empty answer an unknown world
    // gets.
    EXPECT_THROW(WorldSettingModel::GetWorldCount(), std::logic_error);
    EXPECT_THROW(WorldSettingModel::GetVillainStatus(0, 0), std::logic_error);
    WorldSettingModel::UpdateSetting();
    EXPECT_EQ(WorldSettingModel::GetWorldCount(), 2);
}

}  // namespace
