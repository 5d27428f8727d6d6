/*
 * Tests the engine helpers that work without a scene: text formatting, random numbers, the
 * dispatcher, preferences, the data folder, rectangle layout and label text. The tests are
 * independent, but some touch state outside themselves: preference tests write real files under
 * the temporary folder and delete them at the end, and the data folder test changes an environment
 * variable and puts it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <sys/stat.h>

#include "engine/Dispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/TextFormat.h"
#include "engine/UserDataDir.h"

namespace {

namespace fs = std::filesystem;

// Returns a path where nothing exists yet: leftovers are deleted and the folder is not created,
// which lets tests check who creates it. The process id keeps parallel runs apart and the name
// keeps tests apart; the caller removes the folder.
fs::path TempDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("diceworlds_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(TextFormatTest, FillsNumberedPlaceholders) {
    // A placeholder that cannot be filled stays in the text as written and logs a warning: with
    // one argument, {2} has nothing to take. A surplus argument is ignored silently, and doubled
    // braces give single ones.
    struct Case {
        std::string pattern;
        std::vector<std::string> args;
        std::string expected;
        bool warns;
    } cases[] = {
        {"[RandomGenerateService] Invalid parameter ({0} ~ {1})", {"4", "3"}, "[RandomGenerateService] Invalid parameter (4 ~ 3)", false},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again", false},
        {"no placeholders", {"x"}, "no placeholders", false},
        {"needs {2}", {"a"}, "needs {2}", true},
        {"broken {x}", {"a"}, "broken {x}", true},
        {"unclosed {0", {"a"}, "unclosed {0", true},
        {"{{literal}}", {}, "{literal}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A new capture for each case, so that a warning from one pattern is not counted for the
        // next.
        Engine::LogCapture capture;
        EXPECT_EQ(Engine::TextFormat::Fill(c.pattern, c.args), c.expected);
        EXPECT_EQ(!capture.Texts(Engine::LogLevel::WARNING).empty(), c.warns);
    }
    EXPECT_EQ(Engine::TextFormat::Format("{0}/{1}/{2}", 3, "x", true), "3/x/True");
}

TEST(TextFormatTest, NumbersPrintInFullNotInExponentForm) {
    // 0.1f must be formatted as a float: widened to double it would show as 0.10000000149011612.
    struct Case {
        std::string expected;
        std::string actual;
    } cases[] = {
        {"1234567", Engine::TextFormat::ToText(1234567.0)},
        {"1000000", Engine::TextFormat::ToText(1e6)},
        {"9223372036854775807", Engine::TextFormat::ToText(INT64_MAX)},
        {"-2147483648", Engine::TextFormat::ToText(INT32_MIN)},
        {"2.5", Engine::TextFormat::ToText(2.5)},
        {"0.1", Engine::TextFormat::ToText(0.1f)},
        {"-0.01", Engine::TextFormat::ToText(-0.01)},
        {"1.5", Engine::TextFormat::ToText(1.5f)},
        {"A", Engine::TextFormat::ToText('A')},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(Engine::TextFormat::Format("{0} coins", 2500000.0), "2500000 coins");
}

TEST(RandomTest, SeededSourceRepeatsAndStaysInRange) {
    Engine::Random a(42), b(42);
    // Seven slots let a face from 1 to 6 serve as its own index; slot 0 stays unused.
    std::vector<int> seenFaces(7, 0);
    for (int i = 0; i < 600; ++i) {
        const int face = a.Range(1, 7);
        ASSERT_EQ(face, b.Range(1, 7));
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++seenFaces[face];
    }
    // 600 draws over six faces average 100 each, so 50 leaves wide room, and the fixed seed makes
    // the outcome repeatable.
    for (int f = 1; f <= 6; ++f) EXPECT_GT(seenFaces[f], 50) << "face " << f;
    // The upper bound is exclusive, so 5 to 5 is empty; an empty or reversed range gives its lower
    // bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // The span here is 4294967295, more than a signed 32-bit difference can hold.
    EXPECT_GE(a.Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(DispatcherTest, WorkPostedFromOtherThreadsRunsOnDrainAndLaterPostsWait) {
    Engine::Dispatcher dispatcher;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) dispatcher.Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first means all three posts are queued before the drain, and ran is only touched by
    // this thread.
    worker.join();
    dispatcher.Post([&] { dispatcher.Post([&] { ran.push_back(99); }); });
    EXPECT_TRUE(ran.empty());
    // Three posts from the worker plus the outer one here make 4. The inner post is made during
    // the drain and waits for the next one.
    EXPECT_EQ(dispatcher.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    dispatcher.Drain();
    EXPECT_EQ(ran.back(), 99);
}

TEST(DispatcherTest, WorkUnderWayEndsWithItsCompletionOrWithoutOne) {
    Engine::Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.BeginWork();
    dispatcher.BeginWork();
    EXPECT_EQ(dispatcher.WorkUnderWay(), 2u);
    EXPECT_FALSE(dispatcher.WaitForWork(std::chrono::milliseconds(1)));
    std::thread worker([&] {
        // PostCompletion ends one of the two begun operations and queues its callback; EndWork
        // ends the other with nothing to run.
        dispatcher.PostCompletion([&] { ran.push_back(1); });
        dispatcher.EndWork();
    });
    // The 30 seconds are a ceiling for a slow machine, not an expected duration.
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30)));
    worker.join();
    EXPECT_EQ(dispatcher.WorkUnderWay(), 0u);
    EXPECT_EQ(dispatcher.PendingCount(), 1u) << "the completion waits for the drain";
    dispatcher.Drain();
    EXPECT_EQ(ran, std::vector<int>{1});
    // A plain post is no work under way, and an end without a beginning leaves the count at zero.
    dispatcher.Post([] {});
    dispatcher.EndWork();
    EXPECT_EQ(dispatcher.WorkUnderWay(), 0u);
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::milliseconds(0)));
}

// A thread about to wait for work under way lets the helpers carry out what they can first.
TEST(DispatcherTest, AWaiterRunsTheHelpersFirstAndARemovedHelperNoLonger) {
    Engine::Dispatcher dispatcher;
    int helped = 0;
    const auto id = dispatcher.AddHelper([&] {
        ++helped;
        // Posting the completion is what ends the operation begun below, so the waiting thread
        // needs no other thread.
        dispatcher.PostCompletion([] {});
    });
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::milliseconds(0)));
    EXPECT_EQ(helped, 0) << "with nothing under way there is nothing to help with";
    dispatcher.BeginWork();
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30))) << "the helper ended the work itself";
    EXPECT_EQ(helped, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.RemoveHelper(id);
    // With the helper removed nobody ends this operation during the wait, so it times out; the
    // EndWork below then clears the count.
    dispatcher.BeginWork();
    EXPECT_FALSE(dispatcher.WaitForWork(std::chrono::milliseconds(1)));
    EXPECT_EQ(helped, 1);
    dispatcher.EndWork();
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::milliseconds(0)));
}

TEST(PreferencesTest, RoundTripsThroughItsFileAndNeverCreatesOneByReading) {
    const auto dir = TempDir("prefs");
    const auto file = dir / "preferences.json";
    {
        Engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("BGM_ACTIVE", 1), 1);
        // Not even the folder may appear from a read; the first SetInt below has to create it.
        EXPECT_FALSE(fs::exists(dir));
        prefs.SetInt("BGM_ACTIVE", 0);
        prefs.SetString("LANGUAGE", "ko");
    }
    Engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("BGM_ACTIVE", 1), 0);
    EXPECT_EQ(again.GetString("LANGUAGE"), "ko");
    EXPECT_EQ(again.GetInt("LANGUAGE", 5), 5);  // wrong kind reads as the default
    fs::remove_all(dir);
}

// Each written text is a new file put in place of the old; a value set again to what it was writes nothing,
// and a folder removed meanwhile is made again.
TEST(PreferencesTest, WritesOnlyWhatChangedAndRemakesItsFolder) {
    const auto dir = TempDir("prefs_writes");
    const auto file = dir / "preferences.json";
    // The inode number tells a replaced file from an untouched one, whatever the content; 0 stands
    // for a missing file.
    auto inode = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    Engine::Preferences prefs(file);
    prefs.SetInt("BGM_ACTIVE", 0);
    const auto first = inode();
    ASSERT_NE(first, ino_t{0});
    prefs.SetInt("BGM_ACTIVE", 0);
    EXPECT_EQ(inode(), first) << "the same text is not written again";
    prefs.SetInt("BGM_ACTIVE", 1);
    EXPECT_NE(inode(), first) << "a change is written";
    EXPECT_EQ(Engine::Preferences(file).GetInt("BGM_ACTIVE", 7), 1);

    fs::remove_all(dir);
    prefs.SetInt("SFX_ACTIVE", 0);
    Engine::Preferences again(file);
    // BGM_ACTIVE was set before the folder vanished, so its return shows that a write puts out the
    // whole store and not just the changed key.
    EXPECT_EQ(again.GetInt("BGM_ACTIVE", 7), 1);
    EXPECT_EQ(again.GetInt("SFX_ACTIVE", 7), 0);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
    fs::remove_all(dir);
}

// A value set to be written later is kept at once and reaches the file with the next change written
// through, a flush, or the store closing; never before.
TEST(PreferencesTest, AValueWrittenLaterReachesTheFileWithTheNextWriteAFlushOrTheClose) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that the last case can destroy the store.
        std::function<void(std::unique_ptr<Engine::Preferences>&)> write;
    };
    const Case cases[] = {
        {"the next change", [](auto& prefs) { prefs->SetInt("SFX_ACTIVE", 0); }},
        {"a flush", [](auto& prefs) { prefs->Flush(); }},
        {"the close", [](auto& prefs) { prefs.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir("prefs_later");
        const auto file = dir / "preferences.json";
        auto prefs = std::make_unique<Engine::Preferences>(file);
        prefs->SetInt("BGM_ACTIVE", 0);
        prefs->SetIntWrittenLater("LEADER_BOARD_World_1", 4);
        EXPECT_EQ(prefs->GetInt("LEADER_BOARD_World_1"), 4);
        // A second store on the same file sees only what has been written; the SetInt before has
        // already created the file.
        EXPECT_FALSE(Engine::Preferences(file).HasKey("LEADER_BOARD_World_1")) << "written before its time";
        c.write(prefs);
        // In the first two cases prefs is still open here, so the value must have arrived through
        // the write or flush and not through closing.
        Engine::Preferences again(file);
        EXPECT_EQ(again.GetInt("LEADER_BOARD_World_1"), 4);
        EXPECT_EQ(again.GetInt("BGM_ACTIVE", 7), 0);
        fs::remove_all(dir);
    }
}

TEST(PreferencesTest, UnreadableFileIsLeftUntouched) {
    const auto dir = TempDir("prefs_bad");
    fs::create_directories(dir);
    const auto file = dir / "preferences.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens it.
    std::ofstream(file) << "{ not json";
    // Starts before the store is built, to catch an error logged while loading.
    Engine::LogCapture capture;
    Engine::Preferences prefs(file);
    // A write after a failed load must not replace the file, or the content that could not be read
    // would be lost.
    prefs.SetInt("SFX_ACTIVE", 0);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "preferences.json"));
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "{ not json");
    fs::remove_all(dir);
}

TEST(UserDataDirTest, ResolutionOrder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards oldXdg only tells
    // whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Engine::UserDataDir::Resolve(std::string("/data/here")), fs::path("/data/here"));
    EXPECT_EQ(Engine::UserDataDir::Resolve(std::nullopt), fs::path("/tmp/xdg/diceworlds"));
    setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
    EXPECT_EQ(Engine::UserDataDir::Resolve(std::nullopt),
              fs::path(std::getenv("HOME")) / ".local" / "share" / "diceworlds");
    // Later tests in this process share the environment, so an unset variable is unset again and
    // not left empty.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(RectTransformTest, AnchorsPivotAndSize) {
    const Engine::Rect parent{0, 0, 720, 1280};
    Engine::RectTransform t;
    // Insets in the order left, bottom, right, top: the width is 720 - 10 - 30 = 680 and the
    // height 1280 - 20 - 40 = 1220.
    t.Stretch(10, 20, 30, 40);
    auto r = t.ComputeRect(parent);
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.width, 680);
    EXPECT_FLOAT_EQ(r.height, 1220);
    // Anchored to the middle of the top edge, with y growing upwards and the offset applied to the
    // centre: x is 360 - 100 = 260, and y is 1280 - 60 - 50 = 1170.
    t.Anchor(0.5f, 1.0f, 200, 100, 0, -60);
    r = t.ComputeRect(parent);
    EXPECT_FLOAT_EQ(r.x, 260);
    EXPECT_FLOAT_EQ(r.y, 1280 - 60 - 50);
}

TEST(LabelTest, PlainTextDropsRichTextTags) {
    Engine::Label label;
    // Style tags vanish, a sprite becomes its name in brackets, and an unknown tag stays as
    // ordinary text.
    label.SetText("<size=40><b>3</b></size> x <sprite name=\"coin\"> <odd>");
    EXPECT_EQ(label.PlainText(), "3 x [coin] <odd>");
}

}  // namespace
