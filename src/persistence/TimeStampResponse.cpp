#include "persistence/TimeStampResponse.h"

#include <nlohmann/json.hpp>

namespace App {

std::optional<TimeStampResponse> TimeStampResponse::FromJson(const std::string& body, std::string& error) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    const auto found = json.find("timestamp");
    if (found == json.end() || !found->is_number_integer()) {
        error = "the answer has no whole-second \"timestamp\"";
        return std::nullopt;
    }
    return TimeStampResponse{found->get<int64_t>()};
}

}  // namespace App
