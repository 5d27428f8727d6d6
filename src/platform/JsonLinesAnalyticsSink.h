#pragma once
// The desktop analytics sink: appends one JSON object per event to a file, created with its folder on
// the first write and kept open between events (opened again when its name leads elsewhere). Each line
// holds the event name, its parameters in order and the user properties as they stood when it was
// logged. Safe to call from any thread; a file that cannot be written loses the event with a warning and
// never stops the game. The file is kept under a size limit: when a line would take it past the limit,
// it becomes "<file>.1" (replacing the older one) and a new file starts, so the events take at most
// twice the limit on the disk.

#include <cstdint>
#include <filesystem>
#include <utility>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace Platform {

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "analytics.jsonl";
    static constexpr uintmax_t DEFAULT_MAX_FILE_BYTES = uintmax_t{4} << 20;

    explicit JsonLinesAnalyticsSink(std::filesystem::path file, uintmax_t maxFileBytes = DEFAULT_MAX_FILE_BYTES);
    ~JsonLinesAnalyticsSink() override;

    // --- Reporting ---
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // --- File ---
    const std::filesystem::path& File() const { return file; }
    // Where the file goes when it reaches the limit.
    std::filesystem::path RotatedFile() const;

private:
    // Appends the line to the file (rotated first when the line would take it past the limit), whole;
    // false when it cannot be written.
    bool AppendLine(const std::string& text);
    void CloseFile();

    std::filesystem::path file;
    uintmax_t maxFileBytes;
    std::mutex mutex;
    // Properties keep their first-set order in every line.
    std::vector<std::pair<std::string, std::string>> userProperties;
    bool warned = false;
    // The file as opened, to see that the name still leads to it.
    int fd = -1;
    uintmax_t openDevice = 0;
    uintmax_t openInode = 0;
};

}  // namespace Platform
