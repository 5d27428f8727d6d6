#pragma once
// The outcome carried by every database completion: success, or a failure with a text a log or a
// start-up screen can show as it stands.

#include <string>
#include <utility>

namespace Platform {

struct DocumentStatus {
    bool ok = true;
    std::string error;

    static DocumentStatus Ok() { return {}; }
    static DocumentStatus Failure(std::string text) { return {false, std::move(text)}; }
};

}  // namespace Platform
