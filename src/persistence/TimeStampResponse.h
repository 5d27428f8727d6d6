#pragma once
// The server-time endpoint's answer: {"timestamp": Unix seconds}.

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct TimeStampResponse {
    int64_t timestamp = 0;

    // The answer read from a body; nothing (and why in `error`) when the body is not a JSON object with
    // an integer "timestamp".
    static std::optional<TimeStampResponse> FromJson(const std::string& body, std::string& error);
};

}  // namespace App
