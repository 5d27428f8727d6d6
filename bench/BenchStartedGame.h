#pragma once
// What the benchmarks that play on a started game share: a scratch save folder, and a game started there
// as a player starts it (SQLite saves, analytics, a signed-in guest, the splash tapped, two seconds
// played, the frame waiting for the writer as every headless frame does).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/HeadlessGame.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/DocumentDatabase.h"

namespace Bench {

// A folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Made() const { return !root.empty(); }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

// Check Failure() before use: a benchmark skips with it rather than measuring a game that did not start.
class StartedGame {
public:
    explicit StartedGame(uint64_t seed = 5) {
        Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
        if (!folder.Made()) {
            failure = "cannot make a scratch folder";
            return;
        }
        App::HeadlessGame::Setup setup;
        setup.options.seed = seed;
        setup.dataDir = folder.Path();
        running = std::make_unique<App::HeadlessGame>(std::move(setup));
        if (!running->StartUp()) {
            failure = "start-up failed";
        } else if (!running->Click("SplashPage/SplashButton")) {
            failure = "the splash could not be tapped";
        } else {
            running->RunFor(2);
        }
    }

    // Empty when the game started.
    const std::string& Failure() const { return failure; }
    App::HeadlessGame& game() { return *running; }
    App::UserState& user() { return *running->core().userState; }
    Platform::DocumentDatabase& database() {
        return *running->scene().services().Get<Platform::DocumentDatabase>();
    }

private:
    ScratchFolder folder;
    std::unique_ptr<App::HeadlessGame> running;
    std::string failure;
};

}  // namespace Bench
