/*
 * Tests two guards on number ranges. Saturating arithmetic clamps a result to the nearest limit of
 * its type instead of overflowing, and JsonNumber accepts a JSON value only if the target type can
 * hold it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/JsonNumber.h"
#include "engine/Saturating.h"

namespace {

using Engine::Saturating;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(SaturatingTest, SumsStopAtTheirTypesLimits) {
    // Subtracting kMin64 from 0 would give 2^63, one more than kMax64, so it clamps upwards. A
    // product clamps by its sign: half of kMax64 times 3 ends at the maximum, times -3 at the
    // minimum.
    struct Case {
        int64_t got;
        int64_t expected;
    } cases[] = {
        {Saturating::Add<int64_t>(kMax64, 100), kMax64},
        {Saturating::Add<int64_t>(kMax64 - 1, 1), kMax64},
        {Saturating::Add<int64_t>(9'200'000'000'000'000'000, 9'200'000'000'000'000'000), kMax64},
        {Saturating::Add<int64_t>(kMin64, -1), kMin64},
        {Saturating::Add<int64_t>(100, -30), 70},
        {Saturating::Add<int32_t>(kMax32, 1), kMax32},
        {Saturating::Subtract<int64_t>(kMin64, 1), kMin64},
        {Saturating::Subtract<int64_t>(0, kMin64), kMax64},
        {Saturating::Subtract<int64_t>(1'700'000'000, 600), 1'699'999'400},
        {Saturating::Multiply<int64_t>(kMax64 / 2, 3), kMax64},
        {Saturating::Multiply<int64_t>(kMax64 / 2, -3), kMin64},
        {Saturating::Multiply<int64_t>(600, 5), 3000},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "row " << i;
}

TEST(JsonNumberTest, OnlyNumbersTheTypeHoldsAreRead) {
    // A whole number written as 6.0 counts as an integer, but 2.5 does not, and nothing is
    // truncated or clamped. 2147483648 is kMax32 + 1, so only the wider types take it; 9.3e18 is
    // above kMax64 (about 9.22e18); 1e300 is beyond even float. Float may round a large integer.
    // Strings, booleans and null are not converted.
    struct Case {
        const char* json;
        std::optional<int32_t> asInt32;
        std::optional<int64_t> asInt64;
        std::optional<float> asFloat;
    } cases[] = {
        {"7", 7, 7, 7.0f},
        {"-7", -7, -7, -7.0f},
        {"6.0", 6, 6, 6.0f},
        {"2.5", std::nullopt, std::nullopt, 2.5f},
        {"2147483648", std::nullopt, 2147483648, 2147483648.0f},
        {"-2147483649", std::nullopt, -2147483649, -2147483649.0f},
        {"9223372036854775807", std::nullopt, kMax64, 9223372036854775807.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0f},
        {"9.3e18", std::nullopt, std::nullopt, 9.3e18f},
        {"1e300", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto value = nlohmann::json::parse(c.json);
        EXPECT_EQ(Engine::JsonNumber::Read<int32_t>(value), c.asInt32);
        EXPECT_EQ(Engine::JsonNumber::Read<int64_t>(value), c.asInt64);
        EXPECT_EQ(Engine::JsonNumber::Read<float>(value), c.asFloat);
    }
    // Where Read returns nothing, Require throws, and the exception type tells a number that does
    // not fit from a value that is no number.
    EXPECT_THROW(Engine::JsonNumber::Require<int32_t>(nlohmann::json(1e300), "value"), nlohmann::json::out_of_range);
    EXPECT_THROW(Engine::JsonNumber::Require<int32_t>(nlohmann::json("six"), "value"), nlohmann::json::type_error);
}

}  // namespace
