// A game played against its server (--server URL) that starts while the server is away: it does not wait
// on the splash but starts on what this computer has (the configuration kept from the last start that
// loaded one, else the bundled one, and the device clock), plays and saves here, and keeps the writes
// queued for the server. Sending the queue once the server answers is RemoteSyncTest's part.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "app/LaunchOptions.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "engine/UserDataDir.h"
#include "engine/Log.h"
#include "persistence/GlobalModelPresenter.h"
#include "persistence/SignInManager.h"
#include "platform/FileRemoteConfigFallback.h"
#include "platform/RemoteConfigAccess.h"
#include "platform/RemoteSaveQueue.h"
#include "platform/TempDirectory.h"

namespace {

// A loopback port nobody listens on: bound, then closed again.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

std::string ServerUrl() { return "http://127.0.0.1:" + std::to_string(ClosedPort()); }

// A loopback port that takes connections (the kernel completes them) but never reads or answers.
class SilentServer {
public:
    SilentServer() {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket, 64);
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int socket = -1;
    int port = 0;
};

struct GameRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

GameRun Play(const std::string& server, const std::filesystem::path& folder) {
    const std::string command = std::string("'") + DICEWORLDS_GAME_PROGRAM +
                                "' --headless --autoplay --stages 1 --seed 7 --server " + server + " --data-dir '" +
                                folder.string() + "' 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

// The stage attempts per world of the player saved on this computer.
int64_t SavedTries(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    int64_t tries = 0;
    const std::string file = (folder / "saves.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT body FROM documents WHERE collection = 'userData'", -1, &read, nullptr);
        if (sqlite3_step(read) == SQLITE_ROW) {
            const auto user = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
            const auto list = user.value("tryCount", std::vector<int64_t>{});
            tries = std::accumulate(list.begin(), list.end(), int64_t{0});
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return tries;
}

int64_t QueuedWrites(const std::filesystem::path& folder) {
    Platform::RemoteSaveQueue queue;
    if (auto failed = queue.Open(folder)) {
        ADD_FAILURE() << *failed;
        return 0;
    }
    return queue.PendingCount();
}

TEST(OfflineServerScenarioTest, TheGamePlaysAStageAndQueuesItsSavesWhileTheServerIsAway) {
    TempDirectory folder;
    const GameRun run = Play(ServerUrl(), folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the game starts offline on the bundled configuration"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game goes on offline with this computer's clock"), std::string::npos) << run.output;
    EXPECT_GT(SavedTries(folder.Path()), 0) << "the stage was saved here\n" << run.output;
    EXPECT_GT(QueuedWrites(folder.Path()), 0) << "the saves wait in the queue for the server";
}

// The game's start-up, as `diceworlds --server URL --data-dir DIR` sets it up.
App::HeadlessGame::Setup ServerSetup(const std::string& server, const std::filesystem::path& folder) {
    const std::string data = folder.string();
    const char* argv[] = {"diceworlds", "--server", server.c_str(), "--data-dir", data.c_str(), "--seed", "3"};
    int exitCode = 0;
    auto options = App::LaunchOptions::Parse(7, argv, exitCode);
    EXPECT_TRUE(options);
    App::HeadlessGame::Setup setup;
    if (options) setup.options = *options;
    setup.dataDir = folder;
    return setup;
}

TEST(OfflineServerScenarioTest, AStartWithoutTheServerTakesTheConfigurationKeptFromTheLastOneAndTheDeviceClock) {
    SilentServer silent;
    const struct Case {
        const char* name;
        std::string server;
    } cases[] = {{"connection refused", ServerUrl()}, {"connected, never answered", silent.Url()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        // What an earlier start against the server kept: the bundled configuration with one value changed.
        auto kept =
            nlohmann::json::parse(TempDirectory::ReadBytes(Engine::ContentDir::Resolve() / "remote_config.json"));
        kept["REWARD_COIN_AMOUNT"] = "4321";
        TempDirectory::WriteBytes(folder.Path() / Platform::FileRemoteConfigFallback::DEFAULT_FILE_NAME, kept.dump());

        Engine::LogCapture log;
        App::HeadlessGame game(ServerSetup(c.server, folder.Path()));
        ASSERT_TRUE(game.StartUp()) << game.startUpDriver()->StopReason();
        EXPECT_EQ(Mirel_Utils::RemoteConfigAccess::GetValue("REWARD_COIN_AMOUNT").LongValue(), 4321);
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::WARNING, "the game starts offline on the last configuration that loaded"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "the game goes on offline with this computer's clock"));
        EXPECT_EQ(game.core().appState->UpdatedServerTime(), App::HeadlessGame::REPLAY_START)
            << "the device clock stands in for the server's";
        EXPECT_TRUE(App::SignInManager::Instance()->signedIn);
    }
}

}  // namespace
