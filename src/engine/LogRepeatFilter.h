#pragma once
// Keeps a retry loop from flooding the log: a line whose text already went out less than an interval ago
// is held back and counted; when the same text comes again after the interval, it goes out once more,
// saying how many times it was held back meanwhile.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine {

class LogRepeatFilter {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds DEFAULT_INTERVAL = std::chrono::seconds(5);
    // Texts remembered at most; older ones are forgotten first.
    static constexpr size_t MAX_REMEMBERED = 512;

    explicit LogRepeatFilter(std::chrono::milliseconds interval = DEFAULT_INTERVAL) : interval(interval) {}

    // The line to write for text at the time now, or nothing when it is held back.
    std::optional<std::string> Pass(const std::string& text, TimePoint now);

private:
    struct Seen {
        TimePoint written;
        size_t heldBack = 0;
    };
    void Forget(TimePoint now);

    std::chrono::milliseconds interval;
    std::unordered_map<std::string, Seen> seen;
};

}  // namespace Engine
