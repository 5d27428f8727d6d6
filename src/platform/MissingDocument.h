#pragma once
// What a field update does when its document does not exist yet. Hosted document databases refuse such
// an update, and so do ours by default; a document that the game only ever writes by updates (the
// first-purchase snapshot) asks for CREATE so that its first update is not lost.

#include <cstdint>
#include <string>

namespace Platform {

enum class MissingDocument : int32_t {
    FAIL = 0,
    CREATE = 1,
};

inline std::string ToString(MissingDocument value) {
    switch (value) {
        case MissingDocument::FAIL:
            return "FAIL";
        case MissingDocument::CREATE:
            return "CREATE";
    }
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Platform
