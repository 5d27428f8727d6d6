#include "platform/JsonLinesAnalyticsSink.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/TempDirectory.h"

namespace {

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(JsonLinesAnalyticsSinkTest, WritesOneObjectPerEventWithOrderedParametersAndProperties) {
    TempDirectory dir;
    const auto file = dir.Path() / "nested" / "analytics.jsonl";
    Platform::JsonLinesAnalyticsSink sink(file);
    EXPECT_FALSE(std::filesystem::exists(file));

    sink.SetUserProperty("user_id", "u1");
    sink.SetUserProperty("is_payer", "False");
    sink.SetUserProperty("user_id", "u2");
    sink.LogEvent("enter_game_event",
                  {{"world", int64_t{2}}, {"stage", int64_t{0}}, {"hp", 1.5}, {"product_id", std::string("x")}});

    const std::string text = TempDirectory::ReadBytes(file);
    EXPECT_EQ(text,
              "{\"event\":\"enter_game_event\",\"parameters\":{\"world\":2,\"stage\":0,\"hp\":1.5,"
              "\"product_id\":\"x\"},\"user_properties\":{\"user_id\":\"u2\",\"is_payer\":\"False\"}}\n");
}

TEST(JsonLinesAnalyticsSinkTest, AppendsAcrossRestartsAndSurvivesBadText) {
    TempDirectory dir;
    const auto file = dir.Path() / "analytics.jsonl";
    {
        Platform::JsonLinesAnalyticsSink first(file);
        first.LogEvent("enter_main_event", {});
    }
    Platform::JsonLinesAnalyticsSink second(file);
    second.LogEvent("click_button_event", {{"button_type", std::string("bad \xff text")}});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "enter_main_event");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["event"], "click_button_event");
}

TEST(JsonLinesAnalyticsSinkTest, UnwritableFileWarnsOnceAndKeepsGoing) {
    TempDirectory dir;
    const auto blocker = dir.Path() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    Platform::JsonLinesAnalyticsSink sink(blocker / "analytics.jsonl");

    Engine::LogCapture capture;
    EXPECT_NO_THROW(sink.LogEvent("enter_main_event", {}));
    EXPECT_NO_THROW(sink.LogEvent("enter_main_event", {}));
    EXPECT_EQ(capture.Texts(Engine::LogLevel::WARNING).size() >= 1u, true);
    size_t sinkWarnings = 0;
    for (const auto& text : capture.Texts(Engine::LogLevel::WARNING)) {
        if (text.find("[Analytics] cannot write") != std::string::npos) ++sinkWarnings;
    }
    EXPECT_EQ(sinkWarnings, 1u);
}

}  // namespace

namespace {

TEST(JsonLinesAnalyticsSinkTest, TheFileIsRotatedAtItsSizeLimit) {
    TempDirectory dir;
    const auto file = dir.Path() / "analytics.jsonl";
    constexpr uintmax_t kLimit = 1000;
    Platform::JsonLinesAnalyticsSink sink(file, kLimit);
    for (int i = 0; i < 200; ++i) sink.LogEvent("roll_dice_event", {{"count", int64_t{i}}});

    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    EXPECT_LE(std::filesystem::file_size(sink.RotatedFile()), kLimit);
    const auto recent = ReadLines(file);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back()["parameters"]["count"], 199) << "the newest event is in the live file";
    const auto older = ReadLines(sink.RotatedFile());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(older.back()["parameters"]["count"].get<int>() + 1, recent.front()["parameters"]["count"].get<int>())
        << "no event is lost at the rotation";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 2) << "only one older file is kept";
}

}  // namespace

namespace {

// The sink keeps its file open between events: whatever happens to the name meanwhile, the next line
// goes to the file the name leads to, after what is there.
TEST(JsonLinesAnalyticsSinkTest, TheNextLineGoesToTheFileOfThatNameWhateverHappenedToItMeanwhile) {
    const struct {
        const char* name;
        void (*change)(const std::filesystem::path& file);
        size_t linesAfter;
    } cases[] = {
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, 1},
        {"moved away", [](const std::filesystem::path& file) { std::filesystem::rename(file, file.string() + ".old"); }, 1},
        {"replaced",
         [](const std::filesystem::path& file) {
             const auto other = file.string() + ".new";
             std::ofstream(other) << "{\"event\":\"kept\"}\n";
             std::filesystem::rename(other, file);
         },
         2},
        {"its folder removed", [](const std::filesystem::path& file) { std::filesystem::remove_all(file.parent_path()); }, 1},
        {"left alone", [](const std::filesystem::path&) {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const auto file = dir.Path() / "nested" / "analytics.jsonl";
        Platform::JsonLinesAnalyticsSink sink(file);
        sink.LogEvent("enter_main_event", {});
        c.change(file);
        sink.LogEvent("click_button_event", {});
        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), c.linesAfter);
        EXPECT_EQ(lines.back()["event"], "click_button_event");
    }
}

}  // namespace
