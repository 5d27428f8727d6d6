/*
 * Checks an analytics sink by the file it leaves behind. User properties are remembered by the
 * sink and go out with each later event, one JSON object per line. The tests read the file, as raw
 * bytes or parsed line by line, while the sink is still alive, so a line has to be on disk when
 * LogEvent returns. Other cases cover appending, rotation, a path that cannot be written and a
 * file changed between two events.
 */
#include "platform/JsonLinesAnalyticsSink.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/TempDirectory.h"

namespace {

// A line that is not valid JSON makes parse throw and so fails the test. A missing file gives an
// empty list. The ordered type keeps the keys as they stand in the file.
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
    // Creating the sink must not create the file yet; it appears with the first event.
    EXPECT_FALSE(std::filesystem::exists(file));

    sink.SetUserProperty("user_id", "u1");
    sink.SetUserProperty("is_payer", "False");
    // Replaces the value but keeps the place: the text below has user_id "u2" still ahead of
    // is_payer.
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
        // The scope ends the first sink before the second opens the same path, like a restart of
        // the program.
        Platform::JsonLinesAnalyticsSink first(file);
        first.LogEvent("enter_main_event", {});
    }
    Platform::JsonLinesAnalyticsSink second(file);
    // The byte 0xff never occurs in UTF-8, and the parser in ReadLines rejects invalid UTF-8, so
    // the sink has to replace it for this line to be readable.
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
    // With a plain file in the folder's place, the path cannot be created whatever rights the user
    // running the test has.
    std::ofstream(blocker) << "a file where a folder should be";
    Platform::JsonLinesAnalyticsSink sink(blocker / "analytics.jsonl");

    Engine::LogCapture capture;
    EXPECT_NO_THROW(sink.LogEvent("enter_main_event", {}));
    EXPECT_NO_THROW(sink.LogEvent("enter_main_event", {}));
    EXPECT_EQ(capture.Texts(Engine::LogLevel::WARNING).size() >= 1u, true);
    // Counts only the sink's own message, since other warnings may be captured too. Two events
    // fail, yet one warning is expected.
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
    // Each line holds at least the 25 bytes of its event name entry, so 200 events make over 5000
    // bytes against a limit of 1000, and the file rotates more than once.
    for (int i = 0; i < 200; ++i) sink.LogEvent("roll_dice_event", {{"count", int64_t{i}}});

    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    EXPECT_LE(std::filesystem::file_size(sink.RotatedFile()), kLimit);
    const auto recent = ReadLines(file);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back()["parameters"]["count"], 199) << "the newest event is in the live file";
    const auto older = ReadLines(sink.RotatedFile());
    ASSERT_FALSE(older.empty());
    // The counts run on across the two files: if the older one ends at 190, the live one has to
    // begin at 191.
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
    // linesAfter counts what the name leads to at the end: 1 where the first line went away with
    // its file, 2 where the new line follows an existing one. On POSIX an open file outlives its
    // name, so a sink that simply wrote on would put the second line where nobody finds it.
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
             // The temporary stream closes at the end of the statement, so a finished file is
             // renamed over the old one.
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

namespace {

// Each line is exactly the text the JSON library makes of the event, whatever the texts and numbers
// hold: escapes, UTF-8 kept or broken, shortest doubles, a parameter named twice.
TEST(JsonLinesAnalyticsSinkTest, ALineIsTheJsonLibrarysTextOfTheEvent) {
    using Json = nlohmann::ordered_json;
    // The last five are invalid UTF-8: a stray byte, a cut sequence, an overlong form, a surrogate
    // and a value above U+10FFFF. The text with a NUL needs its length of 12, or it would end at
    // the NUL.
    const std::string awkward[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t\x01\x1f\x7f",
        std::string("nul \0 inside", 12),
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
        "broken \xff tail",
        "cut \xe2\x82",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        "beyond \xf4\x90\x80\x80",
    };
    // JSON has no NaN or infinity; the library writes null for them, so the sink has to do the
    // same.
    const double numbers[] = {0.0, -0.0, 1.5, 0.1, 1e300, -2.5e-10, 123456789.0, std::nan(""),
                              std::numeric_limits<double>::infinity()};
    for (const auto& text : awkward) {
        // Escapes everything beyond ASCII, so the trace stays printable for the broken texts.
        SCOPED_TRACE(Json(text).dump(-1, ' ', true, Json::error_handler_t::replace));
        TempDirectory dir;
        const auto file = dir.Path() / "analytics.jsonl";
        Platform::JsonLinesAnalyticsSink sink(file);
        sink.SetUserProperty("user_id", text);
        sink.SetUserProperty(text, "value");
        Platform::AnalyticsParameters parameters = {{"text", text}, {text, int64_t{-7}}, {"big", int64_t{INT64_MIN}}};
        for (size_t i = 0; i < std::size(numbers); ++i)
            parameters.emplace_back("number" + std::to_string(i), numbers[i]);
        // Names "text" a second time. Assigning by key below keeps its first place and takes the
        // last value, "again".
        parameters.emplace_back("text", std::string("again"));
        sink.LogEvent(text, parameters);

        Json expected;
        expected["event"] = text;
        expected["parameters"] = Json::object();
        for (const auto& [key, value] : parameters)
            expected["parameters"][key] = std::visit([](const auto& v) { return Json(v); }, value);
        expected["user_properties"] = Json::object();
        expected["user_properties"]["user_id"] = text;
        expected["user_properties"][text] = "value";
        // Compact output with UTF-8 left unescaped; the replace handler puts U+FFFD for invalid
        // bytes where the default would throw.
        EXPECT_EQ(TempDirectory::ReadBytes(file), expected.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
    }
}

}  // namespace
