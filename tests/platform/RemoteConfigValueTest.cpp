/*
 * Checks how one configuration value, held as JSON, reads as text, as a bool and as a 64-bit
 * number, and how a whole document parses into a set of such values. A typed view that cannot read
 * its value still returns something and logs an error naming the key, so the tests hold a
 * LogCapture open around those calls. Parsing reports through an empty optional and an error text
 * instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "platform/RemoteConfigValue.h"

namespace {

using Platform::RemoteConfigValue;

// Two rows guard the number view against shortcuts: 12.75 is cut to 12, not rounded to 13, and
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
// return a neighbour.
TEST(RemoteConfigValueTest, TypedViewsReadTheValueText) {
    struct Case {
        nlohmann::json value;
        std::string text;
        bool asBool;
        int64_t asLong;
        // One flag covers both views: " yes " reads as true but has no number, and that alone
        // makes the row expect an error.
        bool logs;  // the bool or number view cannot read it
    } cases[] = {
        {"[1,2]", "[1,2]", false, 0, true},
        {true, "true", true, 1, false},
        {false, "false", false, 0, false},
        {100, "100", true, 100, false},
        {0, "0", false, 0, false},
        {-7, "-7", true, -7, false},
        {12.75, "12.75", true, 12, false},
        {"TRUE", "TRUE", true, 1, false},
        {" yes ", " yes ", true, 0, true},
        {"off", "off", false, 0, true},
        {"9007199254740993", "9007199254740993", true, 9007199254740993, false},
        {"1e300", "1e300", true, 0, true},
        {nlohmann::json::object({{"a", 1}}), R"({"a":1})", false, 0, true},
        {"", "", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const RemoteConfigValue v("KEY", c.value);
        EXPECT_TRUE(v.HasValue());
        EXPECT_EQ(v.StringValue(), c.text);
        Engine::LogCapture log;
        EXPECT_EQ(v.BooleanValue(), c.asBool);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(log.Contains(Engine::LogLevel::ERROR, "\"KEY\""), c.logs);
    }
}

TEST(RemoteConfigValueTest, MissingKeyIsEmptyAndItsTypedViewsAreLogged) {
    const RemoteConfigValue v("IS_NEED_UPDATE");
    Engine::LogCapture log;
    EXPECT_FALSE(v.HasValue());
    EXPECT_EQ(v.StringValue(), "");
    // Asking for presence or text must stay silent on a missing key, so the two errors counted
    // below come from the typed views.
    EXPECT_TRUE(log.Texts(Engine::LogLevel::ERROR).empty());
    EXPECT_FALSE(v.BooleanValue());
    EXPECT_EQ(v.LongValue(), 0);
    EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "\"IS_NEED_UPDATE\" has no value"));
}

TEST(RemoteConfigValueTest, DocumentMustBeOneObject) {
    struct Case {
        std::string text;
        bool parses;
        std::string fragment;
    } cases[] = {
        {R"({"A":"x","B":2})", true, ""},
        {"{}", true, ""},
        {R"({"A":"x",)", false, "not valid JSON"},
        {"[1,2]", false, "expected a JSON object"},
        {"", false, "not valid JSON"},
        // Too large for a double: the parser calls it out of range rather than malformed (found by fuzzing).
        {R"({"A":1e400})", false, "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto set = RemoteConfigValue::ParseSet(c.text, error);
        EXPECT_EQ(set.has_value(), c.parses);
        if (!c.parses) {
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        }
    }
    // The loop looks only at success and error text; here each value must also land under its own
    // key.
    std::string error;
    auto set = RemoteConfigValue::ParseSet(R"({"A":"x","B":2})", error);
    EXPECT_EQ(set->at("A").StringValue(), "x");
    EXPECT_EQ(set->at("B").LongValue(), 2);
}

}  // namespace
