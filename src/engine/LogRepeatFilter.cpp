/*
 * Decides for each text whether it goes out, is held back and counted, or goes out with its count,
 * using a map of when each text was last written.
 */
#include "engine/LogRepeatFilter.h"

namespace Engine {

std::optional<std::string> LogRepeatFilter::Pass(const std::string& text, TimePoint now) {
    auto it = seen.find(text);
    if (it == seen.end()) {
        if (seen.size() >= MAX_REMEMBERED) Forget(now);
        seen.emplace(text, Seen{now, 0});
        return text;
    }
    Seen& entry = it->second;
    // Measured from the last write, not the last call, so a steady repeat still surfaces: written
    // at 0 s and called each second, it is held back at 1 to 4 s and goes out at 5 s with
    // "(repeated 4 more times)".
    if (now - entry.written < interval) {
        ++entry.heldBack;
        return std::nullopt;
    }
    std::string line = text;
    if (entry.heldBack > 0)
        line += " (repeated " + std::to_string(entry.heldBack) + (entry.heldBack == 1 ? " more time)" : " more times)");
    entry = Seen{now, 0};
    return line;
}

void LogRepeatFilter::Forget(TimePoint now) {
    for (auto it = seen.begin(); it != seen.end();) {
        if (now - it->second.written >= interval) it = seen.erase(it);
        else ++it;
    }
    // Still full means that every text is recent, so all are dropped, and their held-back counts
    // with them.
    if (seen.size() >= MAX_REMEMBERED) seen.clear();
}

}  // namespace Engine
