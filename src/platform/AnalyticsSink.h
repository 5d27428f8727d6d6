#pragma once
// Where analytics go: string user properties and named events with string, integer and double
// parameters. The game talks to it only through AnalyticsManager.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
// Parameters keep the order in which they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // --- Reporting ---
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace Platform
