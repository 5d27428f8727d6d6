/*
 * Picks the folders for the player's files and for the bundled content by trying candidates in a
 * fixed order, with a relative path as the last resort.
 */
#include "engine/UserDataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace Engine {
namespace {
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}
}  // namespace

std::filesystem::path UserDataDir::Resolve(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir && !commandLineDir->empty()) return std::filesystem::path(*commandLineDir);
    if (auto xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(*xdg) / "diceworlds";
    if (auto home = Env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "diceworlds";
    return std::filesystem::path(".diceworlds");
}

bool UserDataDir::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    // Success is judged by the error code, because create_directories also returns false when the
    // folder is already there.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("[UserDataDir] cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::filesystem::path ContentDir::Resolve() {
    if (auto env = Env("DICEWORLDS_CONTENT_DIR")) return std::filesystem::path(*env);
    // An installed game keeps its content beside itself: <prefix>/bin/diceworlds and
    // <prefix>/share/diceworlds/content, wherever the prefix is.
    std::error_code ec;
    // The link /proc/self/exe exists on Linux; where it cannot be read, ec is set and the search
    // moves on.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = executable.parent_path() / INSTALLED_RELATIVE_PATH;
        // A program in /usr/bin gives /usr/bin/../share/diceworlds/content, which is normalised to
        // /usr/share/diceworlds/content.
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    }
#ifdef DICEWORLDS_CONTENT_DIR
    std::filesystem::path built(DICEWORLDS_CONTENT_DIR);
    if (std::filesystem::exists(built, ec)) return built;
#endif
    return std::filesystem::path("content");
}

}  // namespace Engine
