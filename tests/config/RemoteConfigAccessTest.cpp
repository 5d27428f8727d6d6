/*
 * Checks how remote values are read through the service of the current scene: single values, lists
 * parsed from JSON text, and one element taken by index. The fixture puts a set of values into a
 * scene, and the static lookups then find them there. Text that cannot be read as the requested
 * list ends in a RemoteConfigError carrying the key, while a scene without the service is a
 * std::logic_error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigAccess.h"
#include "engine/Log.h"
#include "stage/model/RewardPorb.h"

namespace {

using Mirel_Utils::RemoteConfigAccess;
using Mirel_Utils::RemoteConfigError;

// A negative index gives the last element too, not the first: for the ten cool times, 9, 10, 12
// and -1 all give 1.1. INT32_MIN is there because negating or offsetting it would overflow. A
// one-element list gives that element for any index.
TEST(RemoteConfigAccessTest, ListLookupTakesTheLastElementOutsideTheList) {
    struct Case {
        std::string list;
        int32_t index;
        double expected;
    } cases[] = {
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", 0, 2.0},
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", 9, 1.1},
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", 10, 1.1},
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", 12, 1.1},
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", -1, 1.1},
        {"[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]", INT32_MIN, 1.1},
        {"[7]", 0, 7},
        {"[7]", 5, 7},
        {"[7]", -3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " at " + std::to_string(c.index));
        ConfigTest::Fixture f(ConfigTest::Fixture::With("HERO_COOLTIME_LIST", c.list));
        EXPECT_DOUBLE_EQ(RemoteConfigAccess::GetValueFromList<double>("HERO_COOLTIME_LIST", c.index), c.expected);
    }
}

// The element type decides how the same kind of text is read. The whole number 2 is accepted in a
// list of floats, and a record's numeric type becomes an enum value, 21 being COIN_1 and 51
// HEART_1.
TEST(RemoteConfigAccessTest, ListsParseIntoTheirElementTypes) {
    ConfigTest::Fixture f(nlohmann::json{
        {"BASE_ROLL_COUNT_LIST", "[5,6,7]"},
        {"BATTLE_TIME_SCALE_LIST", "[1.0,1.5,2]"},
        {"PENGUIN_FRIENDS_REWARD_PROB_LIST", R"([{"type":21,"prob":30},{"type":51,"prob":5}])"},
    });
    EXPECT_EQ(RemoteConfigAccess::GetList<int32_t>("BASE_ROLL_COUNT_LIST"), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(RemoteConfigAccess::GetList<float>("BATTLE_TIME_SCALE_LIST"), (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(RemoteConfigAccess::GetList<App::RewardPorb>("PENGUIN_FRIENDS_REWARD_PROB_LIST"),
              (std::vector<App::RewardPorb>{{App::RewardType::COIN_1, 30}, {App::RewardType::HEART_1, 5}}));
    EXPECT_EQ(RemoteConfigAccess::GetValueFromList<int32_t>("BASE_ROLL_COUNT_LIST", 1), 6);
}

// Elements are counted from 0, so the text "two" is element 1. 4294967296 is 2 to the power 32 and
// would turn into 0 if it were cut to 32 bits, so it has to be refused. 1e400 is past the largest
// double, which the JSON parser already rejects, hence the message about invalid JSON.
TEST(RemoteConfigAccessTest, UnreadableListsThrowNamingTheKey) {
    struct Case {
        const char* name;
        nlohmann::json value;  // null: the key is missing
        const char* fragment;
    } cases[] = {
        {"missing key", nullptr, "has no value"},
        {"not JSON", "[1,2", "is not valid JSON"},
        {"empty text", "", "is not valid JSON"},
        {"a number past a double", "[1e400]", "is not valid JSON"},
        {"an object", R"({"a":1})", "is not a JSON array"},
        {"a text element", R"([1,"two",3])", "element 1 is not a whole number"},
        {"a decimal element", "[1,2.5]", "element 1 is not a whole number"},
        {"beyond 32 bits", "[1,4294967296]", "element 1 is out of range"},
        {"a malformed record", R"([{"type":21}])", "element 0 is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unrelated key keeps the set filled in the missing-key case, so that case is about
        // one absent key and not about an empty configuration.
        nlohmann::json values = {{"OTHER", 1}};
        if (!c.value.is_null()) values["THE_LIST"] = c.value;
        ConfigTest::Fixture f(values);
        try {
            // The record case is picked by its name, so renaming it in the table would read it as
            // a list of whole numbers and change the message.
            if (std::string(c.name) == "a malformed record")
                RemoteConfigAccess::GetList<App::RewardPorb>("THE_LIST");
            else
                RemoteConfigAccess::GetList<int32_t>("THE_LIST");
            // Reached only when the lookup returned normally. Without it, a list that is wrongly
            // accepted would pass the case unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const RemoteConfigError& e) {
            EXPECT_EQ(e.key(), "THE_LIST");
            // The key must stand in the text in quotes as well as in key(), since a log line shows
            // only the text.
            EXPECT_NE(std::string(e.what()).find("\"THE_LIST\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

// An empty list is valid as a list, but the rule of taking the last element has nothing to fall
// back on, so both an inside and an outside index throw.
TEST(RemoteConfigAccessTest, EmptyListHasNoElementToTake) {
    ConfigTest::Fixture f(nlohmann::json{{"REWARD_DIAMOND_PROB_LIST", "[]"}});
    EXPECT_TRUE(RemoteConfigAccess::GetList<int32_t>("REWARD_DIAMOND_PROB_LIST").empty());
    EXPECT_THROW(RemoteConfigAccess::GetValueFromList<int32_t>("REWARD_DIAMOND_PROB_LIST", 0), RemoteConfigError);
    EXPECT_THROW(RemoteConfigAccess::GetValueFromList<int32_t>("REWARD_DIAMOND_PROB_LIST", -1), RemoteConfigError);
}

TEST(RemoteConfigAccessTest, ValuesComeFromTheSceneService) {
    ConfigTest::Fixture f(nlohmann::json{{"REWARD_COIN_AMOUNT", 100}, {"IS_NEED_UPDATE", true}});
    EXPECT_EQ(RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT").LongValue(), 100);
    EXPECT_TRUE(RemoteConfigAccess::GetValue("IS_NEED_UPDATE").BooleanValue());
    // An unknown key does not throw here. It gives a value that says it has none, unlike the list
    // lookups above.
    EXPECT_FALSE(RemoteConfigAccess::GetValue("FORCE_UPDATE_URL").HasValue());

    // With the service gone even a key that was readable a moment ago throws, so the values are
    // not remembered outside the scene.
    f.scene.services().Remove<Platform::RemoteConfigService>();
    EXPECT_THROW(RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT"), std::logic_error);
}

}  // namespace
