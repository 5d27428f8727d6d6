#pragma once
// An analytics sink that keeps what it was given, for tests that check reported events.

#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace ServicesTest {

struct RecordedEvent {
    std::string name;
    Platform::AnalyticsParameters parameters;
};

class AnalyticsRecorder : public Platform::AnalyticsSink {
public:
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    void LogEvent(const std::string& name, const Platform::AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }

    // The last value set for a property; empty when it never was.
    std::string Property(const std::string& name) const {
        for (auto it = properties.rbegin(); it != properties.rend(); ++it) {
            if (it->first == name) return it->second;
        }
        return "";
    }

    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<RecordedEvent> events;
};

}  // namespace ServicesTest
