/*
 * Plays the same seed once with every frame stepped and once with time jumps, and requires both
 * runs to agree in counts, log text, clock values and data folder contents. The in-process tests
 * gather a BotRun per playthrough and compare the pair; the last test compares the built program's
 * standard output and saved data instead. Each playthrough has a temporary folder of its own, so
 * no run can load what another saved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/TempDirectory.h"
#include "scenarios/SavedRunData.h"

// Time jumps pass over the frames in which nothing would happen. A jumped run must be the stepped run:
// the same clicks on the same frames, the same outcomes, the same saves, analytics and preferences.

namespace {

using ScenarioTest::DataFolder;
using ScenarioTest::ExpectSame;

struct BotRun {
    App::AutoPlayer::Result played;
    std::string botLog;
    int64_t skippedFrames = 0;
    int64_t lastFrame = 0;
    double lastTime = 0;
    double lastUnscaledTime = 0;
    DataFolder data;
};

BotRun PlaySeed(uint64_t seed, bool timeJumps, int32_t stages) {
    TempDirectory folder;
    // The game lives in the inner block and is destroyed before the folder is read, so anything it
    // writes on the way out is compared too. The folder is declared first and outlives it.
    BotRun run;
    {
        App::HeadlessGame::Setup setup;
        setup.options.seed = seed;
        setup.dataDir = folder.Path();
        setup.timeJumps = timeJumps;
        App::HeadlessGame game(std::move(setup));
        EXPECT_TRUE(game.StartUp());
        std::ostringstream out;
        App::AutoPlayer bot(game, out);
        run.played = bot.Play(stages, 60 * 60 * 10);
        run.botLog = out.str();
        run.skippedFrames = game.SkippedFrames();
        run.lastFrame = game.scene().time().frameCount;
        run.lastTime = game.scene().time().time;
        run.lastUnscaledTime = game.scene().time().unscaledTime;
    }
    run.data = DataFolder::Read(folder.Path());
    return run;
}

// Skipped frames are left out on purpose, since a stepped and a jumped run must differ there.
void ExpectSameRun(const BotRun& stepped, const BotRun& jumped) {
    EXPECT_EQ(jumped.played.stagesPlayed, stepped.played.stagesPlayed);
    EXPECT_EQ(jumped.played.victories, stepped.played.victories);
    EXPECT_EQ(jumped.played.defeats, stepped.played.defeats);
    EXPECT_EQ(jumped.played.clicks, stepped.played.clicks);
    EXPECT_EQ(jumped.played.frames, stepped.played.frames);
    EXPECT_EQ(jumped.botLog, stepped.botLog);
    // The clock is the very same numbers, not merely close ones.
    EXPECT_EQ(jumped.lastFrame, stepped.lastFrame);
    EXPECT_EQ(jumped.lastTime, stepped.lastTime);
    EXPECT_EQ(jumped.lastUnscaledTime, stepped.lastUnscaledTime);
    ExpectSame(stepped.data, jumped.data);
}

TEST(TimeJumpScenarioTest, AJumpedRunIsTheSteppedRun) {
    int64_t skipped = 0;
    for (uint64_t seed : {1u, 5u, 7u, 42u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        const BotRun stepped = PlaySeed(seed, false, 4);
        const BotRun jumped = PlaySeed(seed, true, 4);
        // Without this, a bot that stalled early in both runs would leave the comparison almost
        // nothing to compare.
        EXPECT_EQ(stepped.played.stagesPlayed, 4) << stepped.botLog;
        // Proves that the reference run really stepped; two jumped runs would agree without
        // showing anything.
        EXPECT_EQ(stepped.skippedFrames, 0);
        ExpectSameRun(stepped, jumped);
        skipped += jumped.skippedFrames;
        // The bot's looks, the motions and the waits between clicks hold no frame.
        EXPECT_GT(jumped.skippedFrames * 2, jumped.played.frames) << "fewer than half the frames were passed over";
    }
    EXPECT_GT(skipped, 0) << "no frame was ever passed over";
}

TEST(TimeJumpScenarioTest, AJumpedSeedPlayedTwiceInOneProcessGivesTheSameRun) {
    for (uint64_t seed : {3u, 7u}) {
        SCOPED_TRACE(seed);
        const BotRun first = PlaySeed(seed, true, 3);
        const BotRun second = PlaySeed(seed, true, 3);
        // ExpectSameRun does not look at skipped frames, so two jumped runs compare them here.
        EXPECT_EQ(second.skippedFrames, first.skippedFrames);
        ExpectSameRun(first, second);
    }
}

// The program's bot jumps by default; --every-frame steps every frame. Both print and save the same.
std::string RunProgram(uint64_t seed, const std::filesystem::path& folder, const std::string& extra) {
    // The quotes keep a path with spaces in one piece, and extra must bring its own leading space.
    // Standard error is dropped, so only standard output is compared.
    const std::string command = std::string("'") + DICEWORLDS_GAME_PROGRAM + "' --headless --autoplay --seed " +
                                std::to_string(seed) + extra + " --data-dir '" + folder.string() + "' 2>/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    // Appends exactly n bytes, because fread does not end the buffer with a null.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose waits for the program to exit, so its folder is complete when the caller reads it.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

TEST(TimeJumpScenarioTest, TheProgramPrintsAndSavesTheSameWithAndWithoutJumps) {
    for (uint64_t seed : {7u, 11u}) {
        SCOPED_TRACE(seed);
        TempDirectory stepped, jumped;
        const std::string everyFrame = RunProgram(seed, stepped.Path(), " --every-frame");
        const std::string jumping = RunProgram(seed, jumped.Path(), "");
        // Also keeps two empty outputs from passing as equal; the comparison below extends the
        // check to the jumping run.
        EXPECT_NE(everyFrame.find("Autoplay: 3 stages"), std::string::npos) << everyFrame;
        EXPECT_EQ(jumping, everyFrame);
        ExpectSame(DataFolder::Read(stepped.Path()), DataFolder::Read(jumped.Path()));
    }
}

}  // namespace
