/*
 * Gives a dependency status as its enumerator's name, or as its decimal number when no enumerator
 * matches.
 */
#include "platform/RemoteConfigService.h"

namespace Platform {

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::AVAILABLE: return "AVAILABLE";
        case DependencyStatus::UNAVAILABLE_OTHER: return "UNAVAILABLE_OTHER";
    }
    return std::to_string(static_cast<int32_t>(status));
}

}  // namespace Platform
