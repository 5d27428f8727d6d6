#pragma once

#include <cstdint>
#include <string>

namespace App {

// What a shop good is paid with; the shop settings give it as this number.
enum class PriceType : int32_t {
    DIAMOND = 1,
    CREDIT = 2,
};

inline std::string ToString(PriceType type) {
    switch (type) {
        case PriceType::DIAMOND: return "DIAMOND";
        case PriceType::CREDIT: return "CREDIT";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace App
