/*
 * Runs the remote-setting checks against small hand-made configurations and compares the outcome
 * with the expected error text. Play lists are checked through the configuration that a scoped
 * fixture installs, while world settings are handed to the loader directly as JSON text. Both go
 * through tables of cases where a blank error means acceptance and other cases must throw a
 * RemoteConfigError. A fixture has to be alive while a check runs, so each case builds its own and
 * starts from fresh values.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigError.h"
#include "config/RemoteListCheck.h"
#include "config/WorldSettingModel.h"

namespace {

using App::RemoteListCheck;

TEST(RemoteListCheckTest, PlayListsAreCheckedWhenTheSettingsLoad) {
    // List values are strings holding JSON text, as the remote service delivers them, not JSON
    // arrays. Element numbers in the messages count from 0, so the zero in [5,0] is reported as
    // element 1.
    struct Case {
        const char* key;
        nlohmann::json value;  // null: the key is missing
        std::string error;     // empty: accepted
    } cases[] = {
        {"BASE_ROLL_COUNT_LIST", "[5,6,7]", ""},
        {"BASE_ROLL_COUNT_LIST", "[1]", ""},
        {"BASE_ROLL_COUNT_LIST", nullptr, "\"BASE_ROLL_COUNT_LIST\" has no value"},
        {"BASE_ROLL_COUNT_LIST", "abc", "BASE_ROLL_COUNT_LIST"},
        {"BASE_ROLL_COUNT_LIST", "[]", "\"BASE_ROLL_COUNT_LIST\" is an empty list"},
        {"BASE_ROLL_COUNT_LIST", "[1e12]", "BASE_ROLL_COUNT_LIST"},
        {"BASE_ROLL_COUNT_LIST", "[5,0]", "\"BASE_ROLL_COUNT_LIST\" element 1 is 0, expected 1 to 999 rolls"},
        {"BASE_ROLL_COUNT_LIST", "[-3]", "element 0 is -3"},
        {"BASE_ROLL_COUNT_LIST", "[5.5]", "BASE_ROLL_COUNT_LIST"},
        {"HERO_COOLTIME_LIST", "[2.0,1.5]", ""},
        {"HERO_COOLTIME_LIST", nullptr, "\"HERO_COOLTIME_LIST\" has no value"},
        {"HERO_COOLTIME_LIST", "[]", "\"HERO_COOLTIME_LIST\" is an empty list"},
        {"HERO_COOLTIME_LIST", "[2.0,0]", "\"HERO_COOLTIME_LIST\" element 1 is 0, expected more than 0"},
        {"HERO_COOLTIME_LIST", "[-1.5]", "element 0 is -1.5"},
        {"HERO_COOLTIME_LIST", "[1e300]", "HERO_COOLTIME_LIST"},
        {"HERO_COOLTIME_LIST", "[\"fast\"]", "HERO_COOLTIME_LIST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        ConfigTest::Fixture f(ConfigTest::Fixture::With(c.key, c.value));
        if (c.error.empty()) {
            EXPECT_NO_THROW(RemoteListCheck::CheckAll());
            continue;
        }
        try {
            RemoteListCheck::CheckAll();
            // Reached only if the check did not throw. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_EQ(e.key(), c.key);
            // A substring match, so a case may pin down the whole message or just the setting's
            // name.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// The lists in the small configuration hold two worlds. A count of 2 fits exactly, and a count of
// 1 is accepted too because surplus entries do no harm; 0 and -1 fall below the minimum of one
// world.
TEST(RemoteListCheckTest, TheWorldCountMustBeCoveredByEveryWorldList) {
    struct Case {
        int32_t count;
        std::string error;  // empty: accepted
    } cases[] = {
        {2, ""},
        {1, ""},
        {0, "WORLD_SETTINGS: WORLD_MAX_COUNT: expected at least one world, got 0"},
        {-1, "WORLD_SETTINGS: WORLD_MAX_COUNT: expected at least one world, got -1"},
        {3, "WORLD_SETTINGS: WORLD_MAX_COUNT: 3 worlds, but WORLD_NAME_KEY_LIST has 2 entries"},
        {1000, "WORLD_SETTINGS: WORLD_MAX_COUNT: 1000 worlds, but WORLD_NAME_KEY_LIST has 2 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ConfigTest::Fixture f;
        auto world = nlohmann::json::parse(ConfigTest::SmallRemoteValues()["WORLD_SETTINGS"].get<std::string>());
        world["WORLD_MAX_COUNT"] = c.count;
        if (c.error.empty()) {
            EXPECT_NO_THROW(App::WorldSettingModel::UpdateSetting(world.dump()));
            EXPECT_EQ(App::WorldSettingModel::GetWorldCount(), c.count);
            continue;
        }
        try {
            App::WorldSettingModel::UpdateSetting(world.dump());
            ADD_FAILURE() << "accepted";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    ConfigTest::Fixture f;
    auto world = nlohmann::json::parse(ConfigTest::SmallRemoteValues()["WORLD_SETTINGS"].get<std::string>());
    // The count stays at 2 while the status list shrinks to one entry, which leaves world 1
    // without a villain status.
    world["WORLD_VILLAIN_STATUS_LIST"].erase(1);
    EXPECT_THROW(App::WorldSettingModel::UpdateSetting(world.dump()), Mirel_Utils::RemoteConfigError)
        << "a world without a villain";
}

}  // namespace
