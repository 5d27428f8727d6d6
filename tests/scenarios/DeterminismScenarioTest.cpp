#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/LocalAuthService.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/TempDirectory.h"
#include "scenarios/SavedRunData.h"

namespace {

using ScenarioTest::DataFolder;
using ScenarioTest::ExpectSame;

struct InProcessRun {
    // Read before the bot starts, so a difference in start-up shows apart from one in play.
    int64_t startUpFrames = 0;
    App::AutoPlayer::Result played;
    std::string botLog;
    DataFolder data;
};

InProcessRun PlaySeed(uint64_t seed, int32_t stages) {
    TempDirectory folder;
    InProcessRun run;
    {
        App::HeadlessGame::Setup setup;
        setup.options.seed = seed;
        setup.dataDir = folder.Path();
        App::HeadlessGame game(std::move(setup));
        // An ASSERT would not compile here, as it needs a function that returns nothing.
        EXPECT_TRUE(game.StartUp());
        run.startUpFrames = game.scene().time().frameCount;
        std::ostringstream out;
        App::AutoPlayer bot(game, out);
        run.played = bot.Play(stages, 60 * 60 * 10);
        run.botLog = out.str();
    }
    // Read after the game is destroyed, so that anything it writes while closing is included.
    run.data = DataFolder::Read(folder.Path());
    return run;
}

// The same seed and the same clicks give the same run: every frame, every click, the outcome and all
// that was saved and reported.
TEST(DeterminismScenarioTest, ASeedPlayedTwiceInOneProcessGivesTheSameRun) {
    for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        const InProcessRun first = PlaySeed(seed, 2);
        const InProcessRun second = PlaySeed(seed, 2);
        // Without this, two runs that stop early in the same way would count as a success.
        EXPECT_EQ(first.played.stagesPlayed, 2) << first.botLog;
        EXPECT_EQ(second.startUpFrames, first.startUpFrames);
        EXPECT_EQ(second.played.clicks, first.played.clicks);
        EXPECT_EQ(second.played.frames, first.played.frames);
        EXPECT_EQ(second.played.victories, first.played.victories);
        EXPECT_EQ(second.played.defeats, first.played.defeats);
        EXPECT_EQ(second.botLog, first.botLog);
        ExpectSame(first.data, second.data);
    }
}

// What the game program prints on its standard output for a headless bot run in the given folder.
// `zone` is the TZ the program runs under (empty: this process's own).
std::string RunProgram(uint64_t seed, const std::filesystem::path& folder, const std::string& zone = "") {
    const std::string prefix = zone.empty() ? std::string() : "TZ='" + zone + "' ";
    const std::string command = prefix + "'" + DICEWORLDS_GAME_PROGRAM + "' --headless --autoplay --seed " +
                                std::to_string(seed) + " --data-dir '" + folder.string() + "' 2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

// Keeps a few processors busy while it lives, so a run shares the machine with other work.
class BusyProcessors {
public:
    explicit BusyProcessors(unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            spinners.emplace_back([this] {
                while (!stop) spun.fetch_add(1, std::memory_order_relaxed);
            });
    }
    ~BusyProcessors() {
        // Must come before the joins, as the threads spin until they see it.
        stop = true;
        for (auto& spinner : spinners) spinner.join();
    }

private:
    std::atomic<bool> stop{false};
    // Gives the threads something to do; nothing depends on the total, so relaxed ordering is
    // enough.
    std::atomic<uint64_t> spun{0};
    std::vector<std::thread> spinners;
};

TEST(DeterminismScenarioTest, TheGameProgramReplaysASeedUnderAnotherLoad) {
    for (uint64_t seed : {7u, 99u}) {
        SCOPED_TRACE(seed);
        TempDirectory quiet, busy;
        const std::string alone = RunProgram(seed, quiet.Path());
        std::string loaded;
        {
            // The processor count may be reported as 0, which the clamp raises to 2; a machine
            // with 16 gets 8 threads.
            BusyProcessors load(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
            loaded = RunProgram(seed, busy.Path());
        }
        EXPECT_NE(alone.find("Autoplay: 3 stages"), std::string::npos) << alone;
        // The two runs have different folders, so this also requires that the output does not
        // contain the folder's path.
        EXPECT_EQ(loaded, alone);
        ExpectSame(DataFolder::Read(quiet.Path()), DataFolder::Read(busy.Path()));
    }
}

// Zones far apart, one of which moved its offset since 1970 (the saves' stamps count from then): the
// day boundaries, the daily race and the rating request's stamp would all differ if a replay followed
// the machine's zone.
TEST(DeterminismScenarioTest, TheGameProgramReplaysASeedInEveryTimeZone) {
    TempDirectory utc;
    const std::string reference = RunProgram(7, utc.Path(), "UTC");
    EXPECT_NE(reference.find("Autoplay: 3 stages"), std::string::npos) << reference;
    for (const char* zone : {"Pacific/Kiritimati", "America/Los_Angeles", "Asia/Kathmandu"}) {
        SCOPED_TRACE(zone);
        TempDirectory folder;
        EXPECT_EQ(RunProgram(7, folder.Path(), zone), reference);
        ExpectSame(DataFolder::Read(utc.Path()), DataFolder::Read(folder.Path()));
    }
}

}  // namespace
