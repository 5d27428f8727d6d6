#pragma once

#include <cstdint>
#include <string>

namespace App {

// What a store purchase gives: so far only diamond packs.
enum class PurchaseItemType : int32_t {
    DIAMOND = 0,
};

inline std::string ToString(PurchaseItemType type) {
    switch (type) {
        case PurchaseItemType::DIAMOND: return "DIAMOND";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace App
