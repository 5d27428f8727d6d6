/*
 * Runs the server and load test programs as real child processes and judges them by exit status,
 * log text and health check. The fixture prepares a folder, a config, a port and an environment;
 * StartServer launches the child from them, and the tests then send it signals. Two starts in one
 * test share the port, the database URL and the log file, so a restarted server takes the first
 * one's place. A test that has waited for the server itself sets the pid back to -1, which tells
 * TearDown there is nothing left to stop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "FreePort.h"
#include "PostgresTestDatabase.h"
#include "TempDirectory.h"

namespace {

using ServerTest::FreePort;

// Starts a program with extra environment variables, its output appended to a file.
pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const std::filesystem::path& output) {
    // Everything the child needs is made before the fork: after it, only calls safe there.
    std::vector<char*> arguments;
    for (const auto& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        bool replaced = false;
        // The name is compared together with its '=', so the extra "A=1" replaces "A=0" but leaves
        // "AB=0" alone. Extras must contain a '=': without one, npos + 1 wraps to 0 and two empty
        // prefixes match for any inherited entry.
        for (const auto& extra : environment)
            replaced = replaced || entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) variables.push_back(*variable);
    }
    for (const auto& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    // Appending lets a second start add to the log of the first. The descriptor closes itself on
    // exec, while the copies dup2 puts on 1 and 2 stay open.
    int descriptor = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_t pid = ::fork();
    // execve returns only when it fails; _exit then ends the child without running the test
    // program's exit handlers or flushing its copied buffers.
    if (pid == 0) {
        ::dup2(descriptor, 1);
        ::dup2(descriptor, 2);
        ::execve(arguments[0], arguments.data(), variables.data());
        ::_exit(127);
    }
    ::close(descriptor);
    return pid;
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Blocks until the child ends and reaps it. A death by signal becomes 128 plus its number, so
// SIGKILL (9) gives 137 and can't be taken for a normal exit with 0.
int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ServerProcessTest : public testing::Test {
protected:
    void SetUp() override {
        if (!postgres.Available()) GTEST_SKIP() << postgres.SkipReason();
        std::filesystem::create_directories(folder.Path() / "pictures");
        TempDirectory::WriteBytes(folder.Path() / "config.json", R"({"heart_max": 5})");
        port = FreePort();
        environment = {"DICEWORLDS_PG_URL=" + postgres.Url(),
                       "DICEWORLDS_SERVER_KEY=process-test-key-0123456789abcdef01234567"};
    }
    void TearDown() override {
        // The guard keeps -1 away from kill, where it would mean every process the user may
        // signal.
        if (server > 0) {
            ::kill(server, SIGKILL);
            WaitFor(server);
        }
    }

    std::filesystem::path Log() const { return folder.Path() / "server.log"; }

    // Starts the server and waits until it answers its health check.
    void StartServer() {
        server = Start({DICEWORLDS_SERVER_PROGRAM, "--port", std::to_string(port), "--config",
                        (folder.Path() / "config.json").string(), "--pictures", (folder.Path() / "pictures").string(),
                        "--threads", "64", "--connections", "4"},
                       environment, Log());
        httplib::Client client("127.0.0.1", port);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            auto answer = client.Get("/health");
            if (answer && answer->status == 200) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "the server never answered: " << TempDirectory::ReadBytes(Log());
    }

    TempDirectory folder;
    PostgresTestDatabase postgres;
    std::vector<std::string> environment;
    int port = 0;
    pid_t server = -1;
};

TEST_F(ServerProcessTest, StopsCleanlyOnSigterm) {
    StartServer();
    ::kill(server, SIGTERM);
    EXPECT_EQ(WaitFor(server), 0);
    server = -1;
    const std::string log = TempDirectory::ReadBytes(Log());
    EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /health 200"), std::string::npos) << "one line per request: " << log;
}

TEST_F(ServerProcessTest, KilledMidLoadAndRestartedLosesAndDoublesNoWrite) {
    StartServer();
    pid_t load = Start({DICEWORLDS_LOADTEST_PROGRAM, "--url", "http://127.0.0.1:" + std::to_string(port), "--players",
                        "20", "--seconds", "6", "--rate", "0", "--grace-seconds", "60", "--run", postgres.Schema()},
                       {}, folder.Path() / "load.log");
    // Killed once the players are well into their stages, with writes under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (CountOf(TempDirectory::ReadBytes(Log()), "PATCH /v1/documents/") < 200 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(server, SIGKILL);
    WaitFor(server);
    server = -1;
    int running = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has ended.
    EXPECT_EQ(::waitpid(load, &running, WNOHANG), 0) << "the server was killed while the players were writing";
    StartServer();
    const int loadExit = WaitFor(load);
    const std::string report = TempDirectory::ReadBytes(folder.Path() / "load.log");
    EXPECT_EQ(loadExit, 0) << "every player's documents equal its own record: " << report;
    // The summary is taken from the last '{' on, so it has to be a flat object at the end of the
    // report. With exceptions off, bad text yields a discarded value that the next check rejects.
    auto summary = nlohmann::json::parse(report.substr(report.rfind('{')), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << report;
    EXPECT_GT(summary["resent"].get<int>(), 0) << "writes were sent again after the restart";
    std::printf("%s", report.c_str());
}

}  // namespace
