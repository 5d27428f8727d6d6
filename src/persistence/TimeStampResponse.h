#pragma once
// The server-time endpoint's answer: {"timestamp": Unix seconds}.

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct TimeStampResponse {
    // The times a clock may sensibly tell: from 2000-01-01 to 2100-01-01 (UTC). An answer outside them is
    // a broken server, and taking it would date the hearts' refill decades away.
    static constexpr int64_t kEarliest = 946'684'800;
    static constexpr int64_t kLatest = 4'102'444'800;

    int64_t timestamp = 0;

    // The answer read from a body; nothing (and why in `error`) when the body is not a JSON object with
    // an integer "timestamp" between kEarliest and kLatest.
    static std::optional<TimeStampResponse> FromJson(const std::string& body, std::string& error);
};

}  // namespace App
