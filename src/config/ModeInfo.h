#pragma once
// One way of selling a shop good: how many units for what price.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace App {

class SettingsReader;

struct ModeInfo {
    int32_t AMOUNT = 0;
    int32_t PRICE_TYPE = 0;
    int32_t PRICE_AMOUNT = 0;

    static ModeInfo Read(const SettingsReader& reader);
    nlohmann::json ToJson() const;
    friend bool operator==(const ModeInfo&, const ModeInfo&) = default;
};

}  // namespace App
