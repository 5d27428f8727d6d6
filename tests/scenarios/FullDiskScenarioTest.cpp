// The game program itself on a small disk that fills up: a start on the full disk plays on, says the disk
// is full and neither crashes (no SIGBUS from a memory-mapped index) nor harms the saves; once there is
// room again the next start saves as before.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SmallFilesystem.h"

namespace {

struct GameRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

GameRun Play(uint64_t seed, const std::filesystem::path& folder) {
    const std::string command = std::string("'") + DICEWORLDS_GAME_PROGRAM + "' --headless --autoplay --seed " +
                                std::to_string(seed) + " --data-dir '" + folder.string() + "' 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

// The saved player's stage attempts per world, after SQLite's own integrity check of the file.
std::vector<int64_t> SavedTries(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    std::vector<int64_t> tries;
    const std::string file = (folder / "saves.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "saves.db cannot be opened: " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return tries;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT body FROM documents WHERE collection = 'userData'", -1, &read, nullptr);
    if (sqlite3_step(read) == SQLITE_ROW) {
        const auto user = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
        tries = user.value("tryCount", std::vector<int64_t>{});
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return tries;
}

int64_t Sum(const std::vector<int64_t>& values) { return std::accumulate(values.begin(), values.end(), int64_t{0}); }

TEST(FullDiskScenarioTest, AStartOnAFullDiskPlaysOnKeepsTheSavesAndSavesAgainOnceThereIsRoom) {
    SmallFilesystem disk(4096);
    if (!disk.Available()) GTEST_SKIP() << disk.Reason();
    const auto folder = disk.Path() / "data";

    const GameRun first = Play(7, folder);
    ASSERT_EQ(first.status, 0) << first.output;
    const auto saved = SavedTries(folder);
    ASSERT_GT(Sum(saved), 0) << "the first run saved its stages";

    disk.Fill();
    ASSERT_TRUE(disk.IsFull());
    const GameRun full = Play(8, folder);
    EXPECT_TRUE(WIFEXITED(full.status)) << "signal " << (WIFSIGNALED(full.status) ? WTERMSIG(full.status) : 0) << "\n"
                                        << full.output;
    EXPECT_EQ(WEXITSTATUS(full.status), 0) << full.output;
    EXPECT_NE(full.output.find("the disk is full"), std::string::npos) << full.output;
    EXPECT_EQ(full.output.find("corrupt"), std::string::npos) << full.output;

    disk.Free();
    EXPECT_EQ(SavedTries(folder), saved) << "the full disk left the last good save as it was";
    const GameRun after = Play(9, folder);
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_GT(Sum(SavedTries(folder)), Sum(saved)) << "with room again the game saves again";
}

}  // namespace
