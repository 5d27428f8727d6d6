/*
 * Checks the message table of InAppMessageModel and the counters of how often each message was
 * shown. Each test feeds a JSON text to UpdateInAppMessageTable and reads the outcome back through
 * the static getters. IncInAppMessageCount raises a counter, and GetValidInfoList compares the
 * counters with the table to pick the messages still due. The counters live in the scene's
 * preferences, apart from the table, so the fixture's scene backs them.
 */
#include "config/InAppMessageModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace {

using App::InAppMessageModel;

// Keeps the list order, so one comparison checks both which messages survived and their sequence.
std::vector<std::string> Ids(const std::vector<App::InAppMessageInfo>& list) {
    std::vector<std::string> ids;
    for (const auto& info : list) ids.push_back(info.id);
    return ids;
}

class InAppMessageModelTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::Preferences& prefs() { return scene.preferences(); }
};

TEST_F(InAppMessageModelTest, ReadsEveryFieldInOrder) {
    InAppMessageModel::UpdateInAppMessageTable(
        R"([{"id":"A","url":"file:in_app/a.png","titleTextKey":"T_A","buttonTextKey":"B_A","count":2},
            {"id":"B","url":"https://x.example/b.png","titleTextKey":"T_B","buttonTextKey":"B_B","count":0}])");
    const auto list = InAppMessageModel::GetInfoList();
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list[0].url, "file:in_app/a.png");
    EXPECT_EQ(list[0].titleTextKey, "T_A");
    EXPECT_EQ(list[0].buttonTextKey, "B_A");
    EXPECT_EQ(list[0].count, 2);
    EXPECT_EQ(InAppMessageModel::GetInfo("B")->url, "https://x.example/b.png");
    // An unknown id gives an empty result that tests false, so callers must check before
    // dereferencing.
    EXPECT_FALSE(InAppMessageModel::GetInfo("C"));
}

TEST_F(InAppMessageModelTest, ABrokenMessageIsSkippedWithALoggedErrorAndTheRestStay) {
    struct Case {
        std::string json;
        std::vector<std::string> ids;
        int errors;
    };
    // In the first row 7 is not a string and "many" is not a number, giving two errors, while A
    // without a count is accepted. The second row logs one error per entry. 99999999999 is above
    // 2147483647, the largest 32-bit count. A wrong root or broken text costs one error for the
    // whole table.
    const Case cases[] = {
        {R"([{"id":"A"},{"id":7},{"id":"C","count":"many"},{"id":"D","count":3}])", {"A", "D"}, 2},
        {R"([{"url":"no id"},{"id":""},"text",{"id":"E","titleTextKey":5}])", {}, 4},
        {R"([{"id":"F","count":99999999999}])", {}, 1},
        {R"({"id":"A"})", {}, 1},            // not an array
        {R"([{"id":"A"},)", {}, 1},          // does not parse
        {"", {}, 0},                         // a key the configuration does not have
        {"[]", {}, 0},
    };
    // The rows share one scene, so going from A and D to an empty list also shows that an update
    // replaces the table instead of adding to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // One capture per row keeps the errors of earlier rows out of the count.
        Engine::LogCapture log;
        EXPECT_NO_THROW(InAppMessageModel::UpdateInAppMessageTable(c.json)) << "never fails the configuration step";
        EXPECT_EQ(Ids(InAppMessageModel::GetInfoList()), c.ids);
        EXPECT_EQ(static_cast<int>(log.Texts(Engine::LogLevel::ERROR).size()), c.errors);
    }
}

TEST_F(InAppMessageModelTest, AMessageIsDueUntilItWasShownItsCountOfTimes) {
    InAppMessageModel::UpdateInAppMessageTable(
        R"([{"id":"ONCE","count":1},{"id":"TWICE","count":2},{"id":"ALWAYS","count":0},{"id":"NEG","count":-4}])");
    struct Row {
        std::vector<std::string> due;
    };
    // Each row is one start of the app. ONCE reaches its count of 1 in the first start and is gone
    // in the second; TWICE reaches 2 in the second and is gone in the third. A count of zero or
    // below sets no limit.
    const Row starts[] = {
        {{"ONCE", "TWICE", "ALWAYS", "NEG"}},
        {{"TWICE", "ALWAYS", "NEG"}},
        {{"ALWAYS", "NEG"}},
        {{"ALWAYS", "NEG"}},
    };
    for (size_t start = 0; start < std::size(starts); ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const auto due = InAppMessageModel::GetValidInfoList();
        EXPECT_EQ(Ids(due), starts[start].due);
        for (const auto& info : due) InAppMessageModel::IncInAppMessageCount(info.id);
    }
    // An id that is not in the table counts as valid. ALWAYS was shown in all four starts, and its
    // counter goes on rising although nothing limits it.
    EXPECT_TRUE(InAppMessageModel::IsValidMessage("UNKNOWN"));
    EXPECT_EQ(InAppMessageModel::GetInAppMessageCount("ALWAYS"), 4);
}

TEST_F(InAppMessageModelTest, CountersNeverTouchTheSettingsPreferences) {
    prefs().SetInt("BGM_ACTIVE", 0);
    prefs().SetInt("IS_TUTORIAL_SKIPED", 1);
    // The ids equal preference keys already in use. The counter key is the id behind the prefix
    // IN_APP_MESSAGE_COUNT_, so counting BGM_ACTIVE leaves the setting at 0.
    InAppMessageModel::UpdateInAppMessageTable(R"([{"id":"BGM_ACTIVE","count":3},{"id":"IS_TUTORIAL_SKIPED"}])");
    InAppMessageModel::IncInAppMessageCount("BGM_ACTIVE");
    InAppMessageModel::IncInAppMessageCount("IS_TUTORIAL_SKIPED");
    EXPECT_EQ(prefs().GetInt("BGM_ACTIVE", -1), 0);
    EXPECT_EQ(prefs().GetInt("IS_TUTORIAL_SKIPED", -1), 1);
    EXPECT_EQ(prefs().GetInt("IN_APP_MESSAGE_COUNT_BGM_ACTIVE", -1), 1);
    EXPECT_EQ(InAppMessageModel::GetInAppMessageCount("IS_TUTORIAL_SKIPED"), 1);
}

}  // namespace
