#pragma once
// The game's log: info, warning and error lines, written to standard error and, while a capture is
// open, collected for tests. Safe to call from any thread (the save writer and HTTP workers log too).

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel : int { INFO = 0, WARNING = 1, ERROR = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level reach standard error (captures see every line).
    static void SetEchoLevel(LogLevel level);
};

// Collects every line logged while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    void Add(const LogLine& line);
    std::vector<LogLine> lines;
};

}  // namespace Engine
