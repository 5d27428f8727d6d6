/*
 * Exercises the text tables: choosing a table from the remote list, loading its texts, switching
 * languages and announcing each load to subscribers. The order matters, since the table list must
 * be loaded before the texts so that a table is selected. Text lookups fall back to the key
 * instead of failing. Loading throws on bad data, while switching logs the problem and keeps the
 * current language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigError.h"
#include "config/StringTableModel.h"
#include "engine/Log.h"

namespace {

using App::StringTableModel;

class StringTableModelTest : public ::testing::Test {
protected:
    void LoadAll() {
        StringTableModel::UpdateTableList();
        StringTableModel::UpdateStringTable();
    }
    // Subscribes and collects announcements in the member emitted, which the callback reaches by
    // pointer. The returned copy is taken at subscription time, so tests read the member to see
    // later announcements.
    std::vector<std::string> Emissions() {
        auto* seen = &emitted;
        StringTableModel::AsObservable().Subscribe([seen](const std::string& name) { seen->push_back(name); });
        return emitted;
    }
    ConfigTest::Fixture f;
    std::vector<std::string> emitted;
};

TEST_F(StringTableModelTest, MissingTextsShowTheirKeys) {
    EXPECT_EQ(StringTableModel::GetString("X"), "X") << "nothing loaded yet";
    LoadAll();
    EXPECT_EQ(StringTableModel::GetString("HELLO"), "Hello");
    EXPECT_EQ(StringTableModel::GetString("NULL_TEXT"), "NULL_TEXT");
    EXPECT_EQ(StringTableModel::GetString("NOT_THERE"), "NOT_THERE");
    EXPECT_EQ(StringTableModel::GetString(""), "");
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F in one suite.
// Without the test class no fixture exists here, so the lookup runs with no scene.
TEST(StringTableModelNoSceneTest, LookupWithoutASceneShowsTheKey) {
    EXPECT_EQ(StringTableModel::GetString("HELLO"), "HELLO");
}

TEST_F(StringTableModelTest, TableListKeepsItsOrderAndSelectsTheFirstWhenTheNameIsMissing) {
    struct Case {
        std::string scene;
        std::string selected;
    } cases[] = {{"", "EN"}, {"KO", "KO"}, {"JA", "EN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The wanted table is set on the scene instance before loading, because the selection is
        // made during the load. JA is not listed, so the first table, EN, is taken.
        StringTableModel::Instance()->targetStringTableKey = c.scene;
        LoadAll();
        EXPECT_EQ(StringTableModel::SelectedTable(), c.selected);
        EXPECT_EQ(StringTableModel::Instance()->stringTableNameMap,
                  (std::vector<App::StringStringPair>{{"EN", "STRING_TABLE_EN"}, {"KO", "STRING_TABLE_KO"}}));
    }
    // Depends on JA being the last case above, since the texts checked are those its load left
    // behind.
    EXPECT_EQ(StringTableModel::Instance()->table.front(), (App::StringStringPair{"HELLO", "Hello"}))
        << "an unknown scene table loads the first table's texts";
}

TEST_F(StringTableModelTest, EveryLoadAnnouncesTheSelectedTable) {
    Emissions();
    LoadAll();
    StringTableModel::ChangeStringTable("KO");
    // The subscription was made before loading, so this counts the announcements of both load
    // steps and of the switch.
    EXPECT_EQ(emitted, (std::vector<std::string>{"EN", "EN", "KO"}));
    EXPECT_EQ(StringTableModel::GetString("HELLO"), "안녕");
}

TEST_F(StringTableModelTest, UnknownTableNameReloadsTheSelectedTable) {
    LoadAll();
    Emissions();
    StringTableModel::ChangeStringTable("JA");
    EXPECT_EQ(StringTableModel::SelectedTable(), "EN");
    // The subscription came after the first load, so the single entry is the reload of EN, which
    // is announced although the selection did not change.
    EXPECT_EQ(emitted, (std::vector<std::string>{"EN"}));
    EXPECT_EQ(StringTableModel::GetString("HELLO"), "Hello");
}

// The given text is parsed as the selected table, hence STRING_TABLE_EN in the messages. The old
// texts must survive each failure, so a new table may replace them only once it has been read
// completely.
TEST_F(StringTableModelTest, MalformedTableKeepsThePreviousTexts) {
    LoadAll();
    struct Case {
        std::string text;
        const char* fragment;
    } cases[] = {
        {R"({"HELLO":"Hi",)", "STRING_TABLE_EN: not valid JSON"},
        {R"({"HELLO":5})", "STRING_TABLE_EN: HELLO: expected a string, got a whole number"},
        {R"(["HELLO"])", "STRING_TABLE_EN: (root): expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StringTableModel::UpdateStringTable(c.text);
            ADD_FAILURE() << "no error";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(StringTableModel::GetString("HELLO"), "Hello");
    }
}

TEST_F(StringTableModelTest, SwitchToABrokenTableIsLoggedAndKeepsTheLanguage) {
    f.UseValues(ConfigTest::Fixture::With("STRING_TABLE_KO", "{broken"));
    // Succeeds despite the broken KO table, because loading parses just the selected table, EN.
    LoadAll();
    Engine::LogCapture log;
    StringTableModel::ChangeStringTable("KO");
    EXPECT_EQ(StringTableModel::SelectedTable(), "EN");
    EXPECT_EQ(StringTableModel::GetString("HELLO"), "Hello");
    // One failed switch must log both the table name that was asked for and the reason the table
    // could not be read.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[StringTableModel] cannot switch to \"KO\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "STRING_TABLE_KO: not valid JSON"));
}

// The first three cases break the table list itself; the last keeps the list intact but removes
// the table it selects.
TEST_F(StringTableModelTest, LoadingFailsWithoutATableToSelect) {
    struct Case {
        nlohmann::json values;
        const char* fragment;
    } cases[] = {
        {ConfigTest::Fixture::With("STRING_TABLE_FIELD", "{}"), "STRING_TABLE_FIELD: lists no table"},
        {ConfigTest::Fixture::With("STRING_TABLE_FIELD", nullptr), "STRING_TABLE_FIELD: has no value"},
        {ConfigTest::Fixture::With("STRING_TABLE_FIELD", R"({"EN":1})"), "STRING_TABLE_FIELD: EN: expected a string"},
        {ConfigTest::Fixture::With("STRING_TABLE_EN", nullptr), "STRING_TABLE_EN: has no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Each case gets its own fixture on top of the member f, so that LoadAll works on the
        // values of the case.
        ConfigTest::Fixture fresh(c.values);
        try {
            LoadAll();
            ADD_FAILURE() << "no error";
        } catch (const Mirel_Utils::RemoteConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
