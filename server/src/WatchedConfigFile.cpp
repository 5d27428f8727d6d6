/*
 * Polls a JSON file from a background thread and keeps its last good content as text for callers.
 * The constructor and the watcher both go through Check(), which compares the file's stamp with
 * the last one seen and swaps in new text after a successful parse. One mutex guards the text, the
 * stamp and the stop flag; reading and parsing happen outside it.
 */
#include "WatchedConfigFile.h"

#include <fstream>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "ServerLog.h"

namespace DiceServer {

WatchedConfigFile::WatchedConfigFile(std::filesystem::path file, std::chrono::milliseconds interval)
    : file(std::move(file)), interval(interval) {
    // Runs before the thread exists, so a good file is already served when the constructor
    // returns.
    Check();
    watcher = std::thread([this] { Watch(); });
}

WatchedConfigFile::~WatchedConfigFile() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    watcher.join();
}

std::optional<std::string> WatchedConfigFile::Current() const {
    std::lock_guard lock(mutex);
    return current;
}

void WatchedConfigFile::Check() {
    Stamp stamp;
    std::error_code error;
    stamp.written = std::filesystem::last_write_time(file, error);
    if (!error) stamp.size = std::filesystem::file_size(file, error);
    stamp.present = !error;
    {
        std::lock_guard lock(mutex);
        if (seen && *seen == stamp) return;
        // Recorded before parsing, so a refused file is logged once and not again at every
        // interval.
        seen = stamp;
    }
    if (!stamp.present) {
        ServerLog::Line("config: " + file.string() + " cannot be read; keeping the last good configuration");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        ServerLog::Line("config: " + file.string() +
                        " is not a JSON object; refused, keeping the last good configuration");
        return;
    }
    {
        std::lock_guard lock(mutex);
        current = parsed.dump();
    }
    ServerLog::Line("config: loaded " + file.string() + " (" + std::to_string(parsed.size()) + " keys)");
}

void WatchedConfigFile::Watch() {
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, interval, [&] { return stopping; })) {
        // Check() locks this same mutex, which is not recursive.
        lock.unlock();
        Check();
        lock.lock();
    }
}

}  // namespace DiceServer
