#pragma once
// The remote configuration the server hands out: a JSON object read from a file, read again whenever
// the file changes (looked at every interval). A change that is not a JSON object is refused with a log
// line and the last good configuration stays served; before any good one there is none.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace DiceServer {

class WatchedConfigFile {
public:
    WatchedConfigFile(std::filesystem::path file, std::chrono::milliseconds interval);
    ~WatchedConfigFile();
    WatchedConfigFile(const WatchedConfigFile&) = delete;
    WatchedConfigFile& operator=(const WatchedConfigFile&) = delete;

    // The last good configuration as JSON text, or nullopt before there is one.
    std::optional<std::string> Current() const;
    // Looks at the file now (the watcher does this every interval).
    void Check();

private:
    struct Stamp {
        std::filesystem::file_time_type written{};
        uintmax_t size = 0;
        bool present = false;
        bool operator==(const Stamp&) const = default;
    };

    void Watch();

    std::filesystem::path file;
    std::chrono::milliseconds interval;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> current;
    std::optional<Stamp> seen;
    bool stopping = false;
    std::thread watcher;
};

}  // namespace DiceServer
