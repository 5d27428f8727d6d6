/*
 * Passes each log line to the open captures and then, if its level is high enough and it is not a
 * recent repeat, to standard error. The level shortcuts go through Log::Write; a LogCapture
 * registers itself when built and unregisters when destroyed. One mutex guards the capture list,
 * the lines inside each capture, the echo level and the repeat filter, so helpers called under it
 * must not lock it again.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/LogRepeatFilter.h"

namespace Engine {
namespace {

// Built on first use, so a line logged while other files' globals are still being set up finds a
// ready mutex.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// What reaches standard error: a retry loop's repeated line at most once per few seconds, with the count
// of the repeats held back. Captures still see every line.
LogRepeatFilter& EchoFilter() {
    static LogRepeatFilter filter;
    return filter;
}

LogLevel& EchoLevel() {
    static LogLevel level = LogLevel::INFO;
    return level;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG: return "debug: ";
        case LogLevel::INFO: return "";
        case LogLevel::WARNING: return "warning: ";
        case LogLevel::ERROR: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::DEBUG, text); }
void Log::Info(std::string_view text) { Write(LogLevel::INFO, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
void Log::Error(std::string_view text) { Write(LogLevel::ERROR, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    LogLine line{level, std::string(text)};
    // Captures are fed before the level check and the repeat filter, so they keep lines that
    // standard error drops. Add does not lock, because the mutex is already held here and is not
    // recursive.
    for (LogCapture* capture : Captures()) capture->Add(line);
    if (level < EchoLevel()) return;
    // The filter gets the text without its prefix, so the same words logged as a warning and then
    // as an error within the interval count as a repeat.
    if (auto echoed = EchoFilter().Pass(line.text, std::chrono::steady_clock::now()))
        std::fprintf(stderr, "%s%s\n", Prefix(level), echoed->c_str());
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    EchoLevel() = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& all = Captures();
    // Captures may close in any order, so the entry is found by address and not taken from the
    // end.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void LogCapture::Add(const LogLine& line) { lines.push_back(line); }

// Hands out a copy made under the lock, so the caller can walk it while other threads go on
// logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(LogMutex());
    return lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(LogMutex());
    std::vector<std::string> texts;
    for (const auto& line : lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    lines.clear();
}

}  // namespace Engine
