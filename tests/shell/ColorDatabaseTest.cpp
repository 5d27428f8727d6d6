/*
 * Checks the colour table from parsing to lookup. Most tests build a database from JSON text and
 * then read colours by key or inspect the entries that were kept. Others load files from disk,
 * including the table in the content folder, whose required keys are built from name parts. The
 * last one goes through the singleton, which finds the table among the scene's resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "shell/common/ColorDatabase.h"

namespace {

using App::ColorDatabase;
using Engine::Color;
using Engine::LogCapture;
using Engine::LogLevel;

// White is what a lookup returns for a key that is not in the table.
const Color kWhite{1, 1, 1, 1};

std::shared_ptr<ColorDatabase> FromText(const char* text) {
    return ColorDatabase::FromJson(nlohmann::json::parse(text));
}

TEST(ColorDatabaseTest, LooksColoursUpByExactKeyFirstPairFirst) {
    // The hex form may carry alpha: 80 is 128, hence 128/255. The three-number form gets alpha 1.
    // The second pair with the same key is green and must never be returned.
    auto db = FromText(R"({"boardPageBackgroundColorTable": [
        {"key": "GACHA_BUTTON_0_TOP", "value": "#FF000080"},
        {"key": "GACHA_BUTTON_0_TOP", "value": "#00FF00"},
        {"key": "POPUP_BUTTON_DARK_TEXT", "value": [0.25, 0.5, 0.75]}
    ]})");
    const struct {
        const char* key;
        Color expected;
    } cases[] = {
        {"GACHA_BUTTON_0_TOP", Color{1, 0, 0, 128.0f / 255.0f}},
        {"POPUP_BUTTON_DARK_TEXT", Color{0.25f, 0.5f, 0.75f, 1}},
        {"gacha_button_0_top", kWhite},
        {"GACHA_BUTTON_9_TOP", kWhite},
        {"", kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Color got = db->GetColorFromTable(c.key);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

TEST(ColorDatabaseTest, UnreadableEntriesAreLeftOutAndLogged) {
    LogCapture log;
    auto db = FromText(R"({"boardPageBackgroundColorTable": [
        {"key": "NOT_HEX", "value": "red"},
        {"key": "OUT_OF_RANGE", "value": [2, 0, 0, 1]},
        {"value": "#FFFFFF"},
        {"key": "TWO_CHANNELS", "value": [0.1, 0.2]},
        {"key": "KEPT", "value": "#102030"}
    ]})");
    ASSERT_EQ(db->boardPageBackgroundColorTable.size(), 1u);
    EXPECT_EQ(db->boardPageBackgroundColorTable[0].key, "KEPT");
    // Four of the five entries are rejected, each with one error. The logged index is the position
    // in the JSON array, so NOT_HEX is [0] there, while KEPT moves from position 4 to 0 in the
    // table.
    EXPECT_EQ(log.Texts(LogLevel::ERROR).size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[ColorDatabase] boardPageBackgroundColorTable[0] left out"));
    EXPECT_EQ(db->GetColorFromTable("NOT_HEX"), kWhite);
}

TEST(ColorDatabaseTest, AMissingOrBrokenFileGivesNothing) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("diceworlds_color_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before Load reads it.
        std::ofstream(dir / "broken.json") << "{\"boardPageBackgroundColorTable\": [";
    }
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"missing.json", "[ColorDatabase] Cannot open"},
        {"broken.json", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh capture for each file keeps one case's message from satisfying the next.
        LogCapture log;
        EXPECT_EQ(ColorDatabase::Load(dir / c.file), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, c.logged));
    }
    std::filesystem::remove_all(dir);
}

TEST(ColorDatabaseTest, TheShippedTableHoldsTheFixedKeysAndAThemePerWorld) {
    auto db = ColorDatabase::Load(Engine::ContentDir::Resolve() / "color_table.json");
    ASSERT_NE(db, nullptr);
    // Searches the keys themselves, because a lookup answers white for a missing key and could not
    // tell it from an entry that is white.
    auto has = [&](const std::string& key) {
        for (const auto& pair : db->boardPageBackgroundColorTable)
            if (pair.key == key) return true;
        return false;
    };
    // Each tag needs 3 grade, 1 daily race, 3 world and 6 tone and profile keys, which makes 13.
    // Three tags give 39, and the backgrounds below bring the total to 42.
    for (const char* tag : {"TOP", "BOTTOM", "TEXT"}) {
        SCOPED_TRACE(tag);
        for (int grade = 0; grade < 3; ++grade) EXPECT_TRUE(has("GACHA_BUTTON_" + std::to_string(grade) + "_" + tag));
        EXPECT_TRUE(has(std::string("POPUP_DAILY_RACE_DARK_BUTTON_") + tag));
        for (int world = 0; world < 3; ++world)
            EXPECT_TRUE(has("INGAME_BUTTON_" + std::to_string(world) + "_" + tag));
        for (const char* tone : {"LIGHT", "DARK"})
            for (const char* profile : {"POPUP_BUTTON_", "POPUP_HEART_BUTTON_", "POPUP_DIAMOND_BUTTON_"})
                EXPECT_TRUE(has(std::string(profile) + tone + "_" + tag));
    }
    for (int world = 0; world < 3; ++world) EXPECT_TRUE(has("BOARD_PAGE_BACKGROUND_" + std::to_string(world)));
}

TEST(ColorDatabaseTest, TheAssetSingletonServesTheRegisteredTable) {
    Engine::Scene scene;
    scene.resources().Add(FromText(R"({"boardPageBackgroundColorTable": [{"key": "K", "value": "#000000"}]})"));
    // Black differs from the white fallback, so this passes only if the registered table was
    // really read.
    EXPECT_EQ(ColorDatabase::Instance()->GetColorFromTable("K"), (Color{0, 0, 0, 1}));
}

}  // namespace
