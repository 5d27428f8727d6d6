/*
 * Prints UTC-stamped lines to standard output under one lock, so that lines from several threads
 * do not mix.
 */
#include "ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace DiceServer {

void ServerLog::Line(const std::string& text) {
    static std::mutex mutex;
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part within the second: 1700000000007 leaves 7, printed as ".007".
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::lock_guard lock(mutex);
    std::fprintf(stdout, "%s.%03dZ %s\n", stamp, static_cast<int>(millis), text.c_str());
    // Makes the line appear at once even when the output is a pipe.
    std::fflush(stdout);
}

}  // namespace DiceServer
