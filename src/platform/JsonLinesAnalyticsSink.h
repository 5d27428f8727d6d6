#pragma once
// The desktop analytics sink: appends one JSON object per event to a file, created with its folder on
// the first write. Each line holds the event name, its parameters in order and the user properties
// as they stood when it was logged. Safe to call from any thread; a file that cannot be written loses
// the event with a warning and never stops the game.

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

    explicit JsonLinesAnalyticsSink(std::filesystem::path file);

    // --- Reporting ---
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // --- File ---
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::mutex mutex;
    // Properties keep their first-set order in every line.
    std::vector<std::pair<std::string, std::string>> userProperties;
    bool warned = false;
};

}  // namespace Platform
