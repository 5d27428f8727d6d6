/*
 * Parses the answer without exceptions and checks it in three steps, shape, integer field and
 * range, each failure leaving its own text in error.
 */
#include "persistence/TimeStampResponse.h"

#include <nlohmann/json.hpp>

#include "engine/JsonNumber.h"

namespace App {

std::optional<TimeStampResponse> TimeStampResponse::FromJson(const std::string& body, std::string& error) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    const auto found = json.find("timestamp");
    // 1700000000 passes; 1700000000.0 and a quoted number do not, since the parser keeps those as
    // other types.
    const auto seconds = found == json.end() || !found->is_number_integer()
                             ? std::nullopt
                             : Engine::JsonNumber::Read<int64_t>(*found);
    if (!seconds) {
        error = "the answer has no whole-second \"timestamp\"";
        return std::nullopt;
    }
    // The upper bound is exclusive: 4102444799 is taken, 4102444800 refused.
    if (*seconds < kEarliest || *seconds >= kLatest) {
        error = "the answer's \"timestamp\" " + std::to_string(*seconds) + " is not a time between 2000 and 2100";
        return std::nullopt;
    }
    return TimeStampResponse{*seconds};
}

}  // namespace App
